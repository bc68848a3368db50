/*
 * Declares the address book object a MAPI client works with, backed by one vCard file. The client
 * calls Address to let a person pick a card, then hands the entry id it got to OpenEntry, which
 * gives a mail user object for reading the card's properties. Between the two calls the object
 * keeps nothing but the file's path, so a change to the file shows at the next call.
 */
#pragma once

#include <string>
#include <vector>
#include "outside/mapi/MapiObject.h"
#include "outside/mapi/VCardReader.h"

// The book's cards, read afresh, or the MAPI result that says why not: no
// file MAPI_E_NOT_FOUND, not a vCard file MAPI_E_CORRUPT_DATA, unreadable
// MAPI_E_NO_ACCESS.
HRESULT ReadAddressBook(const std::string& path, std::vector<VCard>& cards);

// A profile's vCard file as an address book: Address (the modal pick
// dialog) and OpenEntry, both reading the file anew; everything else answers
// MAPI_E_NO_SUPPORT.
class CAddressBook : public CMapiObject<IAddrBook> {
public:
    // Only stores the path. A missing or broken file is first noticed when Address or OpenEntry
    // reads it.
    explicit CAddressBook(std::string path) : m_path(std::move(path)) {}

    // Static, so that an interface id can be checked without an object at hand. It must list just
    // the interfaces this class really implements: IUnknown, IMAPIProp and IAddrBook.
    static bool AnswersInterface(REFIID iid);

    // IMAPIProp
    STDMETHOD(GetLastError)(HRESULT, ULONG, LPMAPIERROR*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(SaveChanges)(ULONG) override { return MAPI_E_NO_SUPPORT; }
    // The book has no properties of its own; a card's are read through the object OpenEntry
    // returns. Like the other unsupported methods, this one leaves its output parameters
    // untouched, so a caller must look at the result before using them.
    STDMETHOD(GetProps)(LPSPropTagArray, ULONG, ULONG*, LPSPropValue*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(GetPropList)(ULONG, LPSPropTagArray*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(OpenProperty)(ULONG, LPCIID, ULONG, ULONG, LPUNKNOWN*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(SetProps)(ULONG, LPSPropValue, LPSPropProblemArray*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(DeleteProps)(LPSPropTagArray, LPSPropProblemArray*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(CopyTo)(ULONG, LPCIID, LPSPropTagArray, ULONG, LPMAPIPROGRESS, LPCIID, LPVOID, ULONG,
                      LPSPropProblemArray*) override {
        return MAPI_E_NO_SUPPORT;
    }
    STDMETHOD(CopyProps)(LPSPropTagArray, ULONG, LPMAPIPROGRESS, LPCIID, LPVOID, ULONG,
                         LPSPropProblemArray*) override {
        return MAPI_E_NO_SUPPORT;
    }
    STDMETHOD(GetNamesFromIDs)(LPSPropTagArray*, LPGUID, ULONG, ULONG*, LPMAPINAMEID**) override {
        return MAPI_E_NO_SUPPORT;
    }
    STDMETHOD(GetIDsFromNames)(ULONG, LPMAPINAMEID*, ULONG, LPSPropTagArray*) override { return MAPI_E_NO_SUPPORT; }

    // IAddrBook
    STDMETHOD(OpenEntry)(ULONG cbEntryID, LPENTRYID lpEntryID, LPCIID lpInterface, ULONG ulFlags,
                         ULONG* lpulObjType, LPUNKNOWN* lppUnk) override;
    STDMETHOD(CompareEntryIDs)(ULONG, LPENTRYID, ULONG, LPENTRYID, ULONG, ULONG*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(Advise)(ULONG, LPENTRYID, ULONG, LPMAPIADVISESINK, ULONG*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(Unadvise)(ULONG) override { return MAPI_E_NO_SUPPORT; }
    // No one-off ids are made: a name typed in the dialog that fits no card comes back from
    // Address without an entry id.
    STDMETHOD(CreateOneOff)(LPTSTR, LPTSTR, LPTSTR, ULONG, ULONG*, LPENTRYID*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(NewEntry)(ULONG_PTR, ULONG, ULONG, LPENTRYID, ULONG, LPENTRYID, ULONG*, LPENTRYID*) override {
        return MAPI_E_NO_SUPPORT;
    }
    // Names are matched to cards only within Address, after its dialog is closed with OK.
    STDMETHOD(ResolveName)(ULONG_PTR, ULONG, LPTSTR, LPADRLIST) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(Address)(ULONG_PTR* lpulUIParam, LPADRPARM lpAdrParms, LPADRLIST* lppAdrList) override;
    STDMETHOD(Details)(ULONG*, LPFNDISMISS, LPVOID, ULONG, LPENTRYID, LPFNBUTTON, LPVOID, LPTSTR, ULONG) override {
        return MAPI_E_NO_SUPPORT;
    }
    STDMETHOD(RecipOptions)(ULONG_PTR, ULONG, LPADRENTRY) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(QueryDefaultRecipOpt)(LPTSTR, ULONG, ULONG*, LPSPropValue*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(GetPAB)(ULONG*, LPENTRYID*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(SetPAB)(ULONG, LPENTRYID) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(GetDefaultDir)(ULONG*, LPENTRYID*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(SetDefaultDir)(ULONG, LPENTRYID) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(GetSearchPath)(ULONG, LPSRowSet*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(SetSearchPath)(ULONG, LPSRowSet) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(PrepareRecips)(ULONG, LPSPropTagArray, LPADRLIST) override { return MAPI_E_NO_SUPPORT; }

protected:
    // Hands the base class's question to the static check, so that both give the same answer.
    bool Answers(REFIID iid) const override { return AnswersInterface(iid); }

private:
    // Set once, on construction. The cards are deliberately not kept beside it: an index or a card
    // from one call must not be relied on in the next.
    std::string m_path;
};
