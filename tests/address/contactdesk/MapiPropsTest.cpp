/*
 * Feeds SPropValue arrays built in memory to TmFillFromProps, TmPropText and TmFindEntryId and
 * checks what they find. Text, Error and Long each make a value of one property type, and
 * FullEntry lines up eleven texts in the order of kTmAddressPropTags. A property tag carries an
 * identifier in its high 16 bits and a type in its low 16, so the makers can produce values that
 * share an identifier but must not be taken for the text asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "address/contactdesk/MapiProps.h"

namespace {

class CTestBook : public CTmAddressBook {
public:
    int GetAddressFromBook(HWND, TmAddressRecord*) override { return 0; }
};

// The value keeps the caller's pointer, so the text has to outlive it; string literals do. A null
// pointer is allowed and one table row uses it.
SPropValue Text(ULONG tag, const char* text) {
    SPropValue value = {};
    value.ulPropTag = tag;
    value.Value.lpszA = const_cast<char*>(text);
    return value;
}

// Keeps the identifier and swaps the type: 0x3A17001E becomes 0x3A17000A. GetProps of MAPI answers
// in this form for a property the object lacks.
SPropValue Error(ULONG tag) {
    SPropValue value = {};
    value.ulPropTag = (tag & 0xFFFF0000) | 0x000A;  // PT_ERROR
    value.Value.err = 0x8004010F;
    return value;
}

// Turns 0x3001001E into 0x30010003. Value is a union, so a lookup that compared identifiers alone
// would take the number for a string pointer.
SPropValue Long(ULONG tag, LONG number) {
    SPropValue value = {};
    value.ulPropTag = (tag & 0xFFFF0000) | 0x0003;  // PT_LONG
    value.Value.l = number;
    return value;
}

// The texts must stay in step with kTmAddressPropTags, index by index. The empty one at index 5 is
// the state.
std::vector<SPropValue> FullEntry() {
    const char* const texts[11] = {"Ann Lee", "Buyer",   "Lee & Co", "1 Main St\r\nSuite 5", "Lyon", "",
                                   "69001",   "France",  "555-1",    "555-2",               "ann@lee.example"};
    std::vector<SPropValue> values;
    for (int i = 0; i < 11; ++i) values.push_back(Text(kTmAddressPropTags[i], texts[i]));
    return values;
}

TEST(ContactdeskMapiProps, TheElevenTagsInTheirOrder) {
    const ULONG expected[11] = {0x3001001E, 0x3A17001E, 0x3A16001E, 0x3A29001E, 0x3A27001E, 0x3A28001E,
                                0x3A2A001E, 0x3A26001E, 0x3A1A001E, 0x3A23001E, 0x3003001E};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(kTmAddressPropTags[i], expected[i]) << "property " << i;
}

// Eleven properties give ten strings because four of them fold into three lines. "1 Main
// St\r\nSuite 5" splits at its break into the first two, and "Lyon", "" and "69001" join to "Lyon
// 69001", with no extra blank for the empty state.
TEST(ContactdeskMapiProps, AllElevenFillTheTenStrings) {
    const std::vector<SPropValue> values = FullEntry();
    CTestBook book;
    TmFillFromProps(book, values.data(), static_cast<ULONG>(values.size()));
    EXPECT_EQ(book.m_name, "Ann Lee");
    EXPECT_EQ(book.m_title, "Buyer");
    EXPECT_EQ(book.m_company, "Lee & Co");
    EXPECT_EQ(book.m_address1, "1 Main St");
    EXPECT_EQ(book.m_address2, "Suite 5");
    EXPECT_EQ(book.m_address3, "Lyon 69001");
    EXPECT_EQ(book.m_country, "France");
    EXPECT_EQ(book.m_phone, "555-1");
    EXPECT_EQ(book.m_fax, "555-2");
    EXPECT_EQ(book.m_email, "ann@lee.example");
}

// Only a value with the tag asked for counts, wherever it stands.
TEST(ContactdeskMapiProps, ValuesAreFoundByTagNotByPosition) {
    const ULONG name = kTmAddressPropTags[0];
    const ULONG title = kTmAddressPropTags[1];
    const struct {
        const char* name;
        std::vector<SPropValue> values;
        const char* expectedName;
        const char* expectedTitle;
    } cases[] = {
        {"missing ones as errors", {Text(name, "Ann"), Error(title)}, "Ann", ""},
        {"fewer than eleven", {Text(name, "Ann")}, "Ann", ""},
        {"out of order", {Text(title, "Buyer"), Text(name, "Ann")}, "Ann", "Buyer"},
        {"another type in place of a text", {Long(name, 7), Long(title, 8)}, "", ""},
        {"a null text", {Text(name, nullptr), Text(title, "Buyer")}, "", "Buyer"},
        {"a unicode tag is not the text asked for", {Text((name & 0xFFFF0000) | 0x001F, "Ann")}, "", ""},
        {"nothing", {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestBook book;
        // No row supplies a fax, so the last check shows that filling clears a string whose
        // property is absent instead of keeping its earlier content.
        book.m_fax = "left over";
        TmFillFromProps(book, c.values.data(), static_cast<ULONG>(c.values.size()));
        EXPECT_EQ(book.m_name, c.expectedName);
        EXPECT_EQ(book.m_title, c.expectedTitle);
        EXPECT_EQ(book.m_fax, "");
    }
}

// The counts are not zero on purpose: the null pointer has to decide, or a search trusting the
// count would read through it.
TEST(ContactdeskMapiProps, ANullArrayReadsAsEmpty) {
    EXPECT_EQ(TmPropText(nullptr, 11, kTmAddressPropTags[0]), "");
    EXPECT_EQ(TmFindEntryId(nullptr, 3), nullptr);
    CTestBook book;
    book.m_name = "left over";
    TmFillFromProps(book, nullptr, 11);
    EXPECT_EQ(book.m_name, "");
    EXPECT_EQ(book.m_address3, "");
}

TEST(ContactdeskMapiProps, TheEntryIdentifierByItsTag) {
    BYTE id[] = {1, 2, 3};
    SPropValue entry = {};
    entry.ulPropTag = kTmEntryIdTag;
    entry.Value.bin.cb = sizeof id;
    entry.Value.bin.lpb = id;
    // Copied while complete, then given a length of zero: an identifier with the right tag but no
    // bytes must count as absent.
    SPropValue empty = entry;
    empty.Value.bin.cb = 0;
    const std::vector<SPropValue> withId = {Text(kTmAddressPropTags[0], "Ann"), entry};
    const SBinary* found = TmFindEntryId(withId.data(), static_cast<ULONG>(withId.size()));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->cb, 3u);
    // Compares addresses, not contents: the result refers to the caller's own bytes, so it is
    // usable only as long as they are.
    EXPECT_EQ(found->lpb, id);
    const std::vector<SPropValue> withoutId = {Text(kTmAddressPropTags[0], "Ann"), Error(kTmEntryIdTag)};
    EXPECT_EQ(TmFindEntryId(withoutId.data(), static_cast<ULONG>(withoutId.size())), nullptr);
    EXPECT_EQ(TmFindEntryId(&empty, 1), nullptr);
}

}  // namespace
