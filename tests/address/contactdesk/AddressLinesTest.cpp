/*
 * Checks how an address book turns street, city, state and postal code into three address lines,
 * and how its fields are copied into the fixed-size record. A minimal derived class makes the base
 * usable without a dialog. Both tests fill a fresh book, run one method of the base and compare
 * the resulting strings.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include "address/AddressBook.h"

namespace {

// The base's rule and copy, on a source that shows nothing.
class CTestBook : public CTmAddressBook {
public:
    int GetAddressFromBook(HWND, TmAddressRecord*) override { return 0; }
};

// Address1 is the text before the first line break, even if empty: "\nSuite 5\nUpstairs" gives ""
// and "Suite 5". Address2 is the next line that is not empty, and later ones are dropped. The
// comma in Address3 needs both a city and a state: "Ottawa, ON", but "Lyon 69001".
TEST(ContactdeskAddressLines, StreetCityStatePostalCode) {
    const struct {
        const char* name;
        const char* street;
        const char* city;
        const char* state;
        const char* postalCode;
        const char* address1;
        const char* address2;
        const char* address3;
    } cases[] = {
        {"one line", "1 Main St", "Springfield", "IL", "62701", "1 Main St", "", "Springfield, IL 62701"},
        {"three lines, an empty one between", "1 Main St\r\n\r\nSuite 5\r\nBack door", "", "", "", "1 Main St",
         "Suite 5", ""},
        {"starts with a line feed", "\nSuite 5\nUpstairs", "", "", "", "", "Suite 5", ""},
        {"bare carriage returns", "A\rB\rC", "", "", "", "A", "B", ""},
        {"one line break at the end", "A\n", "", "", "", "A", "", ""},
        {"two line breaks at the end", "A\r\n", "", "", "", "A", "", ""},
        {"only line breaks", "\r\n\r\n", "", "", "", "", "", ""},
        {"empty street", "", "Paris", "", "75001", "", "", "Paris 75001"},
        {"city and postal code, no state", "", "Lyon", "", "69001", "", "", "Lyon 69001"},
        {"state alone", "", "", "Ontario", "", "", "", "Ontario"},
        {"postal code alone", "", "", "", "K1A", "", "", "K1A"},
        {"state and postal code", "", "", "ON", "K1A", "", "", "ON K1A"},
        {"city and state", "", "Ottawa", "ON", "", "", "", "Ottawa, ON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestBook book;
        // A value from an earlier address must not survive: most cases expect Address2 to come out
        // empty.
        book.m_address2 = "left over";
        book.SetAddressLines(c.street, c.city, c.state, c.postalCode);
        EXPECT_EQ(book.m_address1, c.address1);
        EXPECT_EQ(book.m_address2, c.address2);
        EXPECT_EQ(book.m_address3, c.address3);
    }
}

// Covers both sides of the limit: 600 characters are cut to 511 and 1100 to 1023, while exactly
// 511 and 1023 are kept whole.
TEST(ContactdeskAddressLines, CopyToCutsEachFieldToItsSizeLessOne) {
    CTestBook book;
    book.m_name = std::string(600, 'n');
    book.m_title = "T";
    book.m_company = "C";
    book.m_address1 = std::string(1100, 'a');
    book.m_address2 = std::string(1023, 'b');
    book.m_address3 = "3";
    book.m_country = "Co";
    book.m_phone = "P";
    book.m_fax = "";
    book.m_email = std::string(511, 'e');
    TmAddressRecord record;
    // With no zero byte beforehand, a terminator that CopyTo failed to write would show as
    // trailing x's, also for the empty fax.
    std::memset(&record, 'x', sizeof record);
    book.CopyTo(&record);
    EXPECT_EQ(std::string(record.Name), std::string(511, 'n'));
    EXPECT_EQ(std::string(record.Title), "T");
    EXPECT_EQ(std::string(record.Company), "C");
    EXPECT_EQ(std::string(record.Address1), std::string(1023, 'a'));
    EXPECT_EQ(std::string(record.Address2), std::string(1023, 'b'));
    EXPECT_EQ(std::string(record.Address3), "3");
    EXPECT_EQ(std::string(record.Country), "Co");
    EXPECT_EQ(std::string(record.Phone), "P");
    EXPECT_EQ(std::string(record.Fax), "");
    EXPECT_EQ(std::string(record.Email), std::string(511, 'e'));
}

}  // namespace
