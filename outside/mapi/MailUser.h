/*
 * Presents one parsed vCard and its entry id as a MAPI property object. Both are handed over at
 * construction, and the inline methods that would set, delete, copy or save properties fail at
 * once without touching their arguments. Reading goes through GetProps; the private helpers are
 * const, so they leave the card as it was. The base class counts references and asks Answers which
 * interfaces the object has.
 */
#pragma once

#include <vector>
#include "outside/mapi/MapiObject.h"
#include "outside/mapi/VCardReader.h"

// A card opened through IAddrBook::OpenEntry: read-only; GetProps gives its
// texts as PT_STRING8, its entry id and object type; everything else
// answers MAPI_E_NO_SUPPORT.
class CMailUser : public CMapiObject<IMailUser> {
public:
    // Both arguments are taken by value and moved in, so the object holds its own card and entry
    // id, independent of the caller's.
    CMailUser(VCard card, std::vector<BYTE> entryId) : m_card(std::move(card)), m_entryId(std::move(entryId)) {}

    // Static, so an interface id can be checked before there is an object; Answers forwards here
    // to keep QueryInterface in agreement with it.
    static bool AnswersInterface(REFIID iid);

    STDMETHOD(GetLastError)(HRESULT, ULONG, LPMAPIERROR*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(SaveChanges)(ULONG) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(GetProps)(LPSPropTagArray lpPropTagArray, ULONG ulFlags, ULONG* lpcValues,
                        LPSPropValue* lppPropArray) override;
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

protected:
    bool Answers(REFIID iid) const override { return AnswersInterface(iid); }

private:
    // One value into the block of values; false when the card has none for the tag.
    bool Fill(ULONG tag, SPropValue& value, void* block, HRESULT& failure) const;
    std::vector<ULONG> AllTags() const;

    VCard m_card;
    std::vector<BYTE> m_entryId;
};
