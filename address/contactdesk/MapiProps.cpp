/*
 * Carries MAPI property values over into an address source's strings. Lookups go through
 * FindValue, which matches the full tag; TmPropText and TmFindEntryId then check the value itself
 * before handing it on. TmFillFromProps ties the tag table to the members by index.
 */
#include "address/contactdesk/MapiProps.h"

// TmFillFromProps uses these positions, so reordering the table means changing its indexes too.
// The low half, 001E, asks for 8-bit text.
const ULONG kTmAddressPropTags[11] = {
    0x3001001E,  // PR_DISPLAY_NAME
    0x3A17001E,  // PR_TITLE
    0x3A16001E,  // PR_COMPANY_NAME
    0x3A29001E,  // PR_STREET_ADDRESS
    0x3A27001E,  // PR_LOCALITY
    0x3A28001E,  // PR_STATE_OR_PROVINCE
    0x3A2A001E,  // PR_POSTAL_CODE
    0x3A26001E,  // PR_COUNTRY
    0x3A1A001E,  // PR_PRIMARY_TELEPHONE_NUMBER
    0x3A23001E,  // PR_PRIMARY_FAX_NUMBER
    0x3003001E,  // PR_EMAIL_ADDRESS
};

namespace {

const SPropValue* FindValue(const SPropValue* values, ULONG count, ULONG tag) {
    if (!values) return nullptr;
    for (ULONG i = 0; i < count; ++i) {
        // The tag's low half is the type. A property that couldn't be read comes back with type
        // 000A, so 0x3A17001E arrives as 0x3A17000A and doesn't match.
        if (values[i].ulPropTag == tag) return &values[i];
    }
    return nullptr;
}

}  // namespace

std::string TmPropText(const SPropValue* values, ULONG count, ULONG tag) {
    const SPropValue* value = FindValue(values, count, tag);
    return value && value->Value.lpszA ? std::string(value->Value.lpszA) : std::string();
}

const SBinary* TmFindEntryId(const SPropValue* values, ULONG count) {
    const SPropValue* value = FindValue(values, count, kTmEntryIdTag);
    if (!value || value->Value.bin.cb == 0 || !value->Value.bin.lpb) return nullptr;
    // Points into the caller's array, so it is valid only as long as that array.
    return &value->Value.bin;
}

void TmFillFromProps(CTmAddressBook& book, const SPropValue* values, ULONG count) {
    // A missing property gives an empty string, so every member is overwritten and nothing remains
    // from an earlier entry.
    const auto text = [&](int index) { return TmPropText(values, count, kTmAddressPropTags[index]); };
    book.m_name = text(0);
    book.m_title = text(1);
    book.m_company = text(2);
    book.SetAddressLines(text(3), text(4), text(5), text(6));
    book.m_country = text(7);
    book.m_phone = text(8);
    book.m_fax = text(9);
    book.m_email = text(10);
}
