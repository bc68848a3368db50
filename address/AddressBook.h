#pragma once

#include <windows.h>
#include <string>
#include "address/TmAddressRecord.h"
#include "framework/Object.h"

// An address source: shows its book, keeps the chosen entry's ten fields
// and copies them into a caller's record.
class CTmAddressBook : public CObject {
public:
    // Nonzero when an address was chosen; the record then holds it.
    virtual int GetAddressFromBook(HWND parent, TmAddressRecord* record) = 0;
    virtual int IsAvailable();
    // Every field, cut to its size less one, NUL-terminated.
    virtual void CopyTo(TmAddressRecord* record);

    // Address1 and Address2 from the street's first two non-empty lines,
    // Address3 as "city, state postal".
    void SetAddressLines(const std::string& street, const std::string& city, const std::string& state,
                         const std::string& postalCode);

    std::string m_name;
    std::string m_title;
    std::string m_address1;
    std::string m_address2;
    std::string m_address3;
    std::string m_company;
    std::string m_country;
    std::string m_phone;
    std::string m_fax;
    std::string m_email;
};
