/*
 * Offers one card as a MAPI mail user whose properties can be read. GetProps takes the caller's
 * tags, or those of AllTags, and has Fill write each value into one allocated array.
 */
#include "outside/mapi/MailUser.h"

#include "outside/mapi/CardProperties.h"
#include "outside/mapi/MapiMemory.h"

bool CMailUser::AnswersInterface(REFIID iid) {
    return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMAPIProp) || IsEqualIID(iid, IID_IMailUser);
}

// Lists the entry id, the object type and then only the texts this card has, so that asking for
// everything yields no error entries.
std::vector<ULONG> CMailUser::AllTags() const {
    std::vector<ULONG> tags = {PR_ENTRYID, PR_OBJECT_TYPE};
    std::string text;
    for (unsigned id : CardTextIds()) {
        if (CardText(m_card, id, text)) tags.push_back(PROP_TAG(PT_STRING8, id));
    }
    return tags;
}

// False means the card has no such property in the type asked for; true with a failed failure
// means it has, but copying it failed. PT_UNSPECIFIED accepts the property's own type. Copied data
// is tied to block.
bool CMailUser::Fill(ULONG tag, SPropValue& value, void* block, HRESULT& failure) const {
    const ULONG type = PROP_TYPE(tag), id = PROP_ID(tag);
    const bool any = type == PT_UNSPECIFIED;
    if (id == PROP_ID(PR_ENTRYID) && (any || type == PT_BINARY)) {
        value.ulPropTag = PR_ENTRYID;
        value.Value.bin.cb = static_cast<ULONG>(m_entryId.size());
        failure = MapiCopyBytes(m_entryId.data(), value.Value.bin.cb, block, &value.Value.bin.lpb);
        return true;
    }
    if (id == PROP_ID(PR_OBJECT_TYPE) && (any || type == PT_LONG)) {
        value.ulPropTag = PR_OBJECT_TYPE;
        value.Value.l = MAPI_MAILUSER;
        return true;
    }
    std::string text;
    if ((any || type == PT_STRING8) && CardText(m_card, id, text)) {
        value.ulPropTag = PROP_TAG(PT_STRING8, id);
        failure = MapiCopyString(text, block, &value.Value.lpszA);
        return true;
    }
    return false;
}

STDMETHODIMP CMailUser::GetProps(LPSPropTagArray lpPropTagArray, ULONG ulFlags, ULONG* lpcValues,
                                 LPSPropValue* lppPropArray) {
    if (!lpcValues || !lppPropArray) return MAPI_E_INVALID_PARAMETER;
    *lpcValues = 0;
    *lppPropArray = nullptr;
    if (lpPropTagArray && lpPropTagArray->cValues == 0) return MAPI_E_INVALID_PARAMETER;
    // Texts are 8-bit only here.
    if (ulFlags & MAPI_UNICODE) return MAPI_E_BAD_CHARWIDTH;
    const std::vector<ULONG> tags =
        lpPropTagArray ? std::vector<ULONG>(lpPropTagArray->aulPropTag, lpPropTagArray->aulPropTag + lpPropTagArray->cValues)
                       : AllTags();
    LPSPropValue values = nullptr;
    HRESULT result = MapiAllocate(static_cast<ULONG>(tags.size()), &values);
    if (FAILED(result)) return result;
    bool missing = false;
    for (size_t i = 0; i < tags.size(); ++i) {
        HRESULT failure = S_OK;
        if (!Fill(tags[i], values[i], values, failure)) {
            // A missing property keeps its place: asked for the entry id and a company the card
            // lacks, the caller gets 2 values, the second of type PT_ERROR, and
            // MAPI_W_ERRORS_RETURNED, which still counts as success.
            values[i].ulPropTag = PROP_TAG(PT_ERROR, PROP_ID(tags[i]));
            values[i].Value.err = MAPI_E_NOT_FOUND;
            missing = true;
        }
        if (FAILED(failure)) {
            // Frees the array and the copies tied to it; the outputs are still 0 and null here.
            MAPIFreeBuffer(values);
            return failure;
        }
    }
    *lpcValues = static_cast<ULONG>(tags.size());
    *lppPropArray = values;
    return missing ? MAPI_W_ERRORS_RETURNED : S_OK;
}
