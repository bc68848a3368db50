#pragma once

#include <windows.h>
#include <mapix.h>
#include "framework/ComPtr.h"
#include "framework/Object.h"

// One MAPI session for one operation: MAPI initialised by Start, and on
// every way out (a failed start included) the address book released, the
// property block freed, the session logged off and released, MAPI
// uninitialised. Failures of MAPI calls throw CTmMAPIException.
class CTmMAPISession : public CObject {
public:
    CTmMAPISession() = default;
    ~CTmMAPISession() override;
    CTmMAPISession(const CTmMAPISession&) = delete;
    CTmMAPISession& operator=(const CTmMAPISession&) = delete;

    void Start();
    void End();

    // The default profile, its dialogs allowed: 0 when the user cancelled.
    int LogonDefault();
    // A named profile, its dialogs allowed; every failure throws.
    void LogonProfile(const char* profile);
    // A named profile with no dialog at all, no address book opened.
    void LogonQuietly(const char* profile);

    // MAPI's address dialog for one entry, then the chosen entry's eleven
    // properties into the property block: 0 when nothing was chosen.
    int ChooseAndRead(HWND parent);

    const SPropValue* Props() const { return m_props; }
    ULONG PropCount() const { return m_propCount; }

private:
    void OpenAddressBook();

    CComPtr<IAddrBook> m_addrBook;
    LPSPropValue m_props = nullptr;  // MAPI's block, freed by End
    ULONG m_propCount = 0;
    CComPtr<IMAPISession> m_session;
    bool m_started = false;
};
