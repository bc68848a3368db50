#include "address/cardbridge/WPAddressBook.h"

#include "address/cardbridge/AddrBk.h"
#include "address/cardbridge/resource.h"
#include "framework/Exception.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"

namespace {

// The control's field numbers of what the record holds.
enum Field : long {
    kFirstName = 6,
    kLastName = 17,
    kTitle = 23,
    kCompany = 22,
    kStreet = 42,
    kCity = 40,
    kState = 41,
    kPostalCode = 43,
    kCountry = 39,
    kPhone = 26,
    kFax = 36,
    kEmail = 53,
};

constexpr UINT kControlId = 0x8001;

// Hidden (no style bits) and of no size: only its dialog is ever seen. The
// library has no main window to be its parent, so the framework gives the
// control a hidden container of its own. Destroyed with the object.
BOOL CreateHidden(CAddrBk& control) {
    const RECT empty = {0, 0, 0, 0};
    return control.Create(nullptr, 0, empty, nullptr, kControlId);
}

}  // namespace

int CTmWPAddressBook::IsAvailable() {
    CAddrBk control;
    return CreateHidden(control) ? 1 : 0;
}

int CTmWPAddressBook::GetAddressFromBook(HWND, TmAddressRecord* record) {
    if (!record) throw CUserException();
    CAddrBk control;
    if (!CreateHidden(control)) {
        AfxMessageBox(AfxLoadString(IDS_CANNOT_LOAD_BOOK), MB_ICONSTOP | MB_SETFOREGROUND);
        return 0;
    }
    control.SetFlag(CAddrBk::kFlag8, false);
    control.SetFlag(CAddrBk::kFlag2, false);
    control.SetFlag(CAddrBk::kFlag9, true);
    if (!control.ChooseEntry()) return 0;
    control.SetFlag(CAddrBk::kFlag9, true);

    // One read after the other: the operands of a + are read in no fixed order.
    const std::string firstName = control.GetField(kFirstName);
    const std::string lastName = control.GetField(kLastName);
    m_name = firstName + " " + lastName;
    m_title = control.GetField(kTitle);
    m_company = control.GetField(kCompany);
    const std::string street = control.GetField(kStreet);
    const std::string city = control.GetField(kCity);
    const std::string state = control.GetField(kState);
    const std::string postalCode = control.GetField(kPostalCode);
    SetAddressLines(street, city, state, postalCode);
    m_country = control.GetField(kCountry);
    m_phone = control.GetField(kPhone);
    m_fax = control.GetField(kFax);
    m_email = control.GetField(kEmail);
    CopyTo(record);
    return 1;
}
