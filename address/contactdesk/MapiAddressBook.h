#pragma once

#include <windows.h>
#include "address/AddressBook.h"

// The address source on MAPI's address book: the default profile's book
// (GetAddressFromBook) or the other book's profile (GetAddressFromProfile).
// Each call logs on with a session of its own and logs off before it
// returns.
class CTmMAPIAddressBook : public CTmAddressBook {
public:
    int GetAddressFromBook(HWND parent, TmAddressRecord* record) override;
    // 1 when MAPI can be initialised; never reports.
    int IsAvailable() override;
    // The other book's profile; a failed logon there means "nothing
    // chosen", quietly.
    virtual int GetAddressFromProfile(HWND parent, TmAddressRecord* record);
};

// 1 when the other book's MAPI profile can be logged on to without any
// dialog; never reports.
int TmCanLogOnToWPProfile();
