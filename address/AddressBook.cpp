/*
 * Turns the strings an address source has gathered into the caller's fixed-size record. A derived
 * source fills the members, passing the street and city parts through SetAddressLines, and then
 * calls CopyTo, which copies whatever the members hold at that moment.
 */
#include "address/AddressBook.h"

#include <cstring>

namespace {

// Size is deduced from the array itself, so a 512-byte field takes at most 511 characters and the
// last byte stays free for the NUL. Bytes after the NUL keep their old contents.
template <size_t Size>
void CopyField(char (&field)[Size], const std::string& text) {
    const size_t length = text.size() < Size - 1 ? text.size() : Size - 1;
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

}  // namespace

int CTmAddressBook::IsAvailable() { return 1; }

void CTmAddressBook::CopyTo(TmAddressRecord* record) {
    CopyField(record->Name, m_name);
    CopyField(record->Title, m_title);
    CopyField(record->Company, m_company);
    CopyField(record->Address1, m_address1);
    CopyField(record->Address2, m_address2);
    CopyField(record->Address3, m_address3);
    CopyField(record->Country, m_country);
    CopyField(record->Phone, m_phone);
    CopyField(record->Fax, m_fax);
    CopyField(record->Email, m_email);
}

void CTmAddressBook::SetAddressLines(const std::string& street, const std::string& city, const std::string& state,
                                     const std::string& postalCode) {
    static const char kLineBreaks[] = "\r\n";
    m_address2.clear();
    // "1 Main St\r\nSuite 4\r\nRear" breaks at 9, the second line runs from 11 to 18, and "Rear"
    // is dropped. Without a break, substr gets npos and the whole street becomes the first line.
    const size_t firstBreak = street.find_first_of(kLineBreaks);
    m_address1 = street.substr(0, firstBreak);
    if (firstBreak != std::string::npos && street.size() - m_address1.size() > 1) {
        const size_t rest = street.find_first_not_of(kLineBreaks, firstBreak);
        if (rest != std::string::npos) {
            const size_t end = street.find_first_of(kLineBreaks, rest);
            m_address2 = street.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
        }
    }
    // Separators are added only after existing text: "Austin", "TX", "78701" give "Austin, TX
    // 78701", and an empty city gives "TX 78701".
    m_address3 = city;
    if (!state.empty()) {
        if (!m_address3.empty()) m_address3 += ", ";
        m_address3 += state;
    }
    if (!postalCode.empty()) {
        if (!m_address3.empty()) m_address3 += " ";
        m_address3 += postalCode;
    }
}
