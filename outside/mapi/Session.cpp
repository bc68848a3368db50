/*
 * Opens address books for a logged-on profile and ends the session.
 */
#include "outside/mapi/Session.h"

#include "outside/mapi/AddressBook.h"
#include "outside/mapi/Logon.h"
#include "outside/mapi/Profiles.h"

// Logoff makes the same call; here it covers a session released without logging off.
CSession::~CSession() { ForgetSharedSession(this); }

STDMETHODIMP CSession::OpenAddressBook(ULONG_PTR, LPCIID lpInterface, ULONG, LPADRBOOK* lppAdrBook) {
    try {
        if (!lppAdrBook) return MAPI_E_INVALID_PARAMETER;
        *lppAdrBook = nullptr;
        if (m_loggedOff) return MAPI_E_END_OF_SESSION;
        if (lpInterface && !CAddressBook::AnswersInterface(*lpInterface)) return MAPI_E_INTERFACE_NOT_SUPPORTED;
        const std::string path = profiles::AddressFile(m_profile);
        std::vector<VCard> cards;
        // The file is read here only to report a missing or bad one at once: the cards are
        // dropped, and the address book gets just the path.
        const HRESULT read = ReadAddressBook(path, cards);
        if (FAILED(read)) return read;
        *lppAdrBook = new CAddressBook(path);
        return S_OK;
    } catch (...) {
        return MAPI_E_NOT_ENOUGH_MEMORY;
    }
}

STDMETHODIMP CSession::Logoff(ULONG_PTR, ULONG, ULONG) {
    // Set for good, so later OpenAddressBook calls fail even while the caller still holds
    // references.
    m_loggedOff = true;
    ForgetSharedSession(this);
    return S_OK;
}
