#include "address/contactdesk/MapiSession.h"

#include <mapiutil.h>
#include <string>
#include "address/contactdesk/MapiException.h"
#include "address/contactdesk/MapiProps.h"
#include "address/contactdesk/resource.h"
#include "framework/Resources.h"

namespace {

// MAPI_NO_MAIL | MAPI_USE_DEFAULT | MAPI_EXTENDED | MAPI_EXPLICIT_PROFILE |
// MAPI_NEW_SESSION | MAPI_LOGON_UI
const ULONG kDefaultLogonFlags = 0x8073;
// MAPI_NO_MAIL | MAPI_EXTENDED | MAPI_NEW_SESSION | MAPI_LOGON_UI
const ULONG kProfileLogonFlags = 0x8023;
// The same without MAPI_LOGON_UI: no dialog may appear.
const ULONG kQuietLogonFlags = 0x8022;

// The steps before the address dialog have no owner window: the library's
// application object has no main window.
const ULONG_PTR kNoOwner = 0;

void Check(HRESULT result, int operation) {
    if (FAILED(result)) throw CTmMAPIException(operation, result);
}

// The address list MAPI returns, freed on every way out.
class CAddressList {
public:
    ~CAddressList() {
        if (m_list) FreePadrlist(m_list);
    }
    LPADRLIST* Out() { return &m_list; }
    LPADRLIST Get() const { return m_list; }

private:
    LPADRLIST m_list = nullptr;
};

}  // namespace

CTmMAPISession::~CTmMAPISession() { End(); }

void CTmMAPISession::Start() {
    // Once started, the session is ended even when the start failed.
    m_started = true;
    Check(MAPIInitialize(nullptr), kMapiInitialize);
}

void CTmMAPISession::End() {
    if (!m_started) return;
    m_started = false;
    m_addrBook.Reset();
    if (m_props) MAPIFreeBuffer(m_props);
    m_props = nullptr;
    m_propCount = 0;
    if (m_session) {
        m_session->Logoff(kNoOwner, MAPI_LOGOFF_UI, 0);
        m_session.Reset();
    }
    MAPIUninitialize();
}

void CTmMAPISession::OpenAddressBook() {
    Check(m_session->OpenAddressBook(kNoOwner, nullptr, 0, m_addrBook.Out()), kMapiOpenAddressBook);
}

int CTmMAPISession::LogonDefault() {
    const HRESULT result = MAPILogonEx(kNoOwner, nullptr, nullptr, kDefaultLogonFlags, m_session.Out());
    if (result == MAPI_E_USER_CANCEL) return 0;
    Check(result, kMapiLogonEx);
    OpenAddressBook();
    return 1;
}

void CTmMAPISession::LogonProfile(const char* profile) {
    Check(MAPILogonEx(kNoOwner, const_cast<char*>(profile), nullptr, kProfileLogonFlags, m_session.Out()), kMapiLogonEx);
    OpenAddressBook();
}

void CTmMAPISession::LogonQuietly(const char* profile) {
    Check(MAPILogonEx(kNoOwner, const_cast<char*>(profile), nullptr, kQuietLogonFlags, m_session.Out()), kMapiLogonEx);
}

int CTmMAPISession::ChooseAndRead(HWND parent) {
    std::string caption = AfxLoadString(IDS_ADDRESS_CAPTION);
    char noTitle[] = "";
    char noWellsTitle[] = "";
    ADRPARM params = {};
    params.ulFlags = DIALOG_MODAL | ADDRESS_ONE;
    params.lpszCaption = &caption[0];
    params.lpszNewEntryTitle = noTitle;
    params.lpszDestWellsTitle = noWellsTitle;
    // MAPI takes the owner window by address.
    ULONG_PTR owner = reinterpret_cast<ULONG_PTR>(parent);

    CAddressList chosen;
    const HRESULT result = m_addrBook->Address(&owner, &params, chosen.Out());
    if (result == MAPI_E_USER_CANCEL) return 0;
    Check(result, kMapiAddress);
    const LPADRLIST list = chosen.Get();
    if (!list || list->cEntries == 0) return 0;
    const SBinary* entryId = TmFindEntryId(list->aEntries[0].rgPropVals, list->aEntries[0].cValues);
    if (!entryId) return 0;

    CComPtr<IMAPIProp> entry;
    ULONG objectType = 0;
    Check(m_addrBook->OpenEntry(entryId->cb, reinterpret_cast<LPENTRYID>(entryId->lpb), nullptr, 0, &objectType,
                                reinterpret_cast<LPUNKNOWN*>(entry.Out())),
          kMapiOpenEntry);
    if (!entry) return 0;

    SizedSPropTagArray(11, tags) = {11, {}};
    for (ULONG i = 0; i < 11; ++i) tags.aulPropTag[i] = kTmAddressPropTags[i];
    if (m_props) MAPIFreeBuffer(m_props);
    m_props = nullptr;
    m_propCount = 0;
    // MAPI_W_ERRORS_RETURNED (some properties missing) is a success code.
    Check(entry->GetProps(reinterpret_cast<LPSPropTagArray>(&tags), 0, &m_propCount, &m_props), kMapiGetProps);
    return m_props && m_propCount > 0 ? 1 : 0;
}
