#pragma once

#include "address/AddressBook.h"

// The address source on the address-book control: the control's own
// dialog picks the entry, its fields fill the record.
class CTmWPAddressBook : public CTmAddressBook {
public:
    // 0 and string 1 shown when the control cannot be created, 0 quietly
    // when the user cancels.
    int GetAddressFromBook(HWND parent, TmAddressRecord* record) override;
    // Whether the control can be created; nothing is shown.
    int IsAvailable() override;
};
