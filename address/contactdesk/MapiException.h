#pragma once

#include <windows.h>
#include <string>
#include "shared/TmException.h"

// The MAPI operations whose failure a CTmMAPIException names.
enum TmMapiOperation {
    kMapiInitialize = 0,
    kMapiLogonEx = 1,
    kMapiOpenAddressBook = 2,
    kMapiAddress = 3,
    kMapiOpenEntry = 4,
    kMapiGetProps = 5,
    kMapiUninitialize = 6,
};

// A failed MAPI call: the operation's number and the result code it gave,
// told in the user's language ("MAPI error 'Logon' returned from
// MAPILogonEx").
class CTmMAPIException : public CTmException {
public:
    CTmMAPIException(int operation, HRESULT result);

    std::string GetErrorMessage() override;
    // what = the operation's name, code = the result code's name.
    void GetErrorParts(std::string& what, std::string& code) override;
};
