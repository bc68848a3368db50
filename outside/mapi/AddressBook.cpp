/*
 * Turns a profile's vCard file into answers to two MAPI calls: picking a card in a dialog, and
 * opening a card from its entry id. Address shows the names, settles which card is meant and
 * returns a list whose entry id OpenEntry can later take back. Each call reads the file again, so
 * an index into the cards holds only within that call; the entry id is what carries a card from
 * one call to the next. Both calls turn C++ exceptions into a MAPI result, so none reaches the
 * caller.
 */
#include "outside/mapi/AddressBook.h"

#include "framework/AsciiCase.h"
#include "outside/mapi/EntryId.h"
#include "outside/mapi/ListDialog.h"
#include "outside/mapi/MailUser.h"
#include "outside/mapi/MapiIds.h"
#include "outside/mapi/MapiMemory.h"

namespace {

// Cuts spaces and tabs at both ends; a text of nothing else becomes empty, which callers take as
// nothing typed. For "  Ann " first is 2 and the last kept place 4, so 3 characters are copied.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The card the dialog's answer names: the one picked in the list while the
// box still holds its name, else the first whose name was typed (A-Z case
// ignored), else -1; with nothing typed, the pick in the list.
int ChosenCard(const std::vector<VCard>& cards, const CListDialog& dialog, const std::string& typed) {
    const int picked = dialog.Selected();
    if (typed.empty()) return picked;
    // The pick is tried before the search by name because names may repeat: with two cards "Ann"
    // and the second picked, this returns 1, where the loop below would return 0. The dialog's
    // index fits cards only because its names were listed in the same order.
    if (picked >= 0 && cards[picked].name == typed) return picked;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (AsciiEqualNoCase(cards[i].name, typed)) return static_cast<int>(i);
    }
    return -1;
}

// An address list of one entry: the display name, and the entry id when
// the name is resolved (entryId not empty). The entry's values are a buffer
// of their own, as FreePadrlist expects.
HRESULT MakeOneEntryList(const std::string& name, const std::vector<BYTE>& entryId, LPADRLIST* list) {
    LPADRLIST made = nullptr;
    HRESULT result = MAPIAllocateBuffer(CbNewADRLIST(1), reinterpret_cast<void**>(&made));
    if (FAILED(result)) return result;
    // Zero until the entry is filled in: if the next allocation fails, FreePadrlist must not walk
    // an entry that was never set.
    made->cEntries = 0;
    const ULONG count = entryId.empty() ? 1 : 2;
    LPSPropValue values = nullptr;
    result = MapiAllocate(count, &values);
    if (SUCCEEDED(result)) {
        // From here the entry owns values, so FreePadrlist on the failure path releases them along
        // with the list.
        made->cEntries = 1;
        made->aEntries[0].ulReserved1 = 0;
        made->aEntries[0].cValues = count;
        made->aEntries[0].rgPropVals = values;
        values[0].ulPropTag = PR_DISPLAY_NAME;
        result = MapiCopyString(name, values, &values[0].Value.lpszA);
    }
    if (SUCCEEDED(result) && count == 2) {
        values[1].ulPropTag = PR_ENTRYID;
        values[1].Value.bin.cb = static_cast<ULONG>(entryId.size());
        // Copied into memory tied to values, as the name is, so that freeing the entry's values
        // frees the id too.
        result = MapiCopyBytes(entryId.data(), values[1].Value.bin.cb, values, &values[1].Value.bin.lpb);
    }
    if (FAILED(result)) {
        FreePadrlist(made);
        return result;
    }
    *list = made;
    return S_OK;
}

// The answer for OK with nothing picked or typed: a real list of no entries, which a caller can
// tell from the null or untouched list of a failure or a cancel.
HRESULT MakeEmptyList(LPADRLIST* list) {
    LPADRLIST made = nullptr;
    const HRESULT result = MAPIAllocateBuffer(CbNewADRLIST(0), reinterpret_cast<void**>(&made));
    if (FAILED(result)) return result;
    made->cEntries = 0;
    *list = made;
    return S_OK;
}

}  // namespace

HRESULT ReadAddressBook(const std::string& path, std::vector<VCard>& cards) {
    switch (ReadVCardFile(path, cards)) {
    case VCardFileStatus::kOk:
        return S_OK;
    case VCardFileStatus::kMissing:
        return MAPI_E_NOT_FOUND;
    case VCardFileStatus::kNotVCard:
        return MAPI_E_CORRUPT_DATA;
    case VCardFileStatus::kUnreadable:
        break;
    }
    // Reached for an unreadable file, and for a status the switch does not name.
    return MAPI_E_NO_ACCESS;
}

bool CAddressBook::AnswersInterface(REFIID iid) {
    return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMAPIProp) || IsEqualIID(iid, IID_IAddrBook);
}

STDMETHODIMP CAddressBook::OpenEntry(ULONG cbEntryID, LPENTRYID lpEntryID, LPCIID lpInterface, ULONG ulFlags,
                                     ULONG* lpulObjType, LPUNKNOWN* lppUnk) {
    try {
        if (!lpulObjType || !lppUnk) return MAPI_E_INVALID_PARAMETER;
        *lppUnk = nullptr;
        // No id means the root container, which this book does not have.
        if (cbEntryID == 0 || !lpEntryID) return MAPI_E_NO_SUPPORT;
        // The interface is checked before the file is read. A null one is accepted and gets the
        // same mail user object.
        if (lpInterface && !CMailUser::AnswersInterface(*lpInterface)) return MAPI_E_INTERFACE_NOT_SUPPORTED;
        // Cards are read-only: a demand for write access fails, while MAPI_BEST_ACCESS lets the
        // caller settle for less.
        if ((ulFlags & MAPI_MODIFY) && !(ulFlags & MAPI_BEST_ACCESS)) return MAPI_E_NO_ACCESS;
        std::vector<VCard> cards;
        const HRESULT read = ReadAddressBook(m_path, cards);
        if (FAILED(read)) return read;
        // The id is looked up in the cards as they are now, so a card removed or renamed since the
        // id was made ends as MAPI_E_UNKNOWN_ENTRYID.
        const int index = FindEntry(cards, reinterpret_cast<const BYTE*>(lpEntryID), cbEntryID);
        if (index < 0) return MAPI_E_UNKNOWN_ENTRYID;
        std::vector<BYTE> id(reinterpret_cast<const BYTE*>(lpEntryID), reinterpret_cast<const BYTE*>(lpEntryID) + cbEntryID);
        *lppUnk = new CMailUser(cards[index], std::move(id));
        *lpulObjType = MAPI_MAILUSER;
        return S_OK;
    } catch (...) {
        return MAPI_E_NOT_ENOUGH_MEMORY;
    }
}

STDMETHODIMP CAddressBook::Address(ULONG_PTR* lpulUIParam, LPADRPARM lpAdrParms, LPADRLIST* lppAdrList) {
    try {
        if (!lpAdrParms || !lppAdrList) return MAPI_E_INVALID_PARAMETER;
        if (lpAdrParms->ulFlags & MAPI_UNICODE) return MAPI_E_BAD_CHARWIDTH;
        // Only the modal dialog is offered.
        if (lpAdrParms->ulFlags & DIALOG_SDI) return MAPI_E_NO_SUPPORT;
        std::vector<VCard> cards;
        const HRESULT read = ReadAddressBook(m_path, cards);
        if (FAILED(read)) return read;

        std::vector<std::string> names;
        for (const VCard& card : cards) names.push_back(card.name);
        CListDialog dialog(IDD_ADDRESS, names);
        dialog.SetCaption(lpAdrParms->lpszCaption ? lpAdrParms->lpszCaption : "Address Book");
        const HWND owner = lpulUIParam ? reinterpret_cast<HWND>(*lpulUIParam) : nullptr;
        if (!dialog.Run(owner)) return MAPI_E_USER_CANCEL;

        // The list the caller passed in is replaced by the new one.
        if (*lppAdrList) {
            // Done only after OK, so that a failed read or a cancel leaves the caller's list as it
            // was. The pointer is cleared as well, so that a failure further down does not leave
            // the caller holding a freed list.
            FreePadrlist(*lppAdrList);
            *lppAdrList = nullptr;
        }
        const std::string typed = Trimmed(dialog.Typed());
        const int chosen = ChosenCard(cards, dialog, typed);
        // The name comes from the card, not from the box: typing "ann" for the card "Ann" returns
        // "Ann" with its id. A name that fits no card goes back as typed, with no entry id, which
        // marks it unresolved.
        if (chosen >= 0) return MakeOneEntryList(cards[chosen].name, MakeEntryId(cards, chosen), lppAdrList);
        if (!typed.empty()) return MakeOneEntryList(typed, {}, lppAdrList);
        return MakeEmptyList(lppAdrList);
    } catch (...) {
        return MAPI_E_NOT_ENOUGH_MEMORY;
    }
}
