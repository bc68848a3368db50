/*
 * Sends 200 rounds of random text along the path an address takes: SetAddressLines, CopyTo,
 * TmWriteAddressSection, then back from the file through SectionLines. Each stage is checked
 * against the one before it, so a failure points at the step that caused it. Several texts may be
 * longer than their fields, which exercises cutting as well as line breaks. One generator with a
 * fixed seed serves all rounds, so a later round can be repeated only by running the earlier ones
 * too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>
#include "address/AddressBook.h"
#include "address/contactdesk/AddressWriter.h"
#include "tests/address/contactdesk/RecordFile.h"
#include "tests/support/TestFiles.h"

namespace {

class CTestBook : public CTmAddressBook {
public:
    int GetAddressFromBook(HWND, TmAddressRecord*) override { return 0; }
};

// Random texts of printable characters, blanks and line breaks, some long.
class CTextMaker {
public:
    explicit CTextMaker(unsigned seed) : m_random(seed) {}

    // Draws a target length from 0 to maxLength and appends pieces until it is reached. A "\r\n"
    // piece adds two characters, so the result can be one longer than maxLength: with a target of
    // 5 and 4 characters present, it ends at 6.
    std::string Make(size_t maxLength) {
        // Includes characters that matter to profile files and format strings. The array also
        // counts its final null, so the last index drawn is sizeof kPlain - 2; one more would
        // plant a null inside the text.
        static const char kPlain[] = "abcXYZ019 .,-#'&;=[]\\%";
        std::string text;
        const size_t length = std::uniform_int_distribution<size_t>(0, maxLength)(m_random);
        while (text.size() < length) {
            // Ten equally likely kinds: three are line breaks and seven a plain character.
            const int kind = std::uniform_int_distribution<int>(0, 9)(m_random);
            if (kind == 0)
                text += '\r';
            else if (kind == 1)
                text += '\n';
            else if (kind == 2)
                text += "\r\n";
            else
                text += kPlain[std::uniform_int_distribution<size_t>(0, sizeof kPlain - 2)(m_random)];
        }
        return text;
    }

private:
    // Advances with every draw, so adding or moving a Make call changes all the texts after it.
    std::mt19937 m_random;
};

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// The platform's profile functions may drop the blanks around a value (Wine
// drops them mostly, not always): the values are compared without them.
std::string WithoutOuterBlanks(const std::string& text) {
    // A text of blanks alone has no first character to find, and substr would throw on npos, so
    // that case is answered first.
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

TEST(ContactdeskRandomAddress, LinesRuleCopyToAndTheWrittenSection) {
    const unsigned seed = 20261221;
    CTextMaker maker(seed);
    CTempFile file("da40.ini");
    // Bytes per field in the record's order, with the terminating null counted.
    const size_t sizes[10] = {512, 512, 512, 1024, 1024, 1024, 512, 512, 512, 512};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", round " << round);
        const std::string street = maker.Make(1500);
        const std::string city = maker.Make(600);
        const std::string state = maker.Make(300);
        const std::string postalCode = maker.Make(300);
        CTestBook book;
        book.m_name = maker.Make(700);
        book.m_title = maker.Make(100);
        book.m_company = maker.Make(600);
        book.m_country = maker.Make(50);
        book.m_phone = maker.Make(30);
        book.m_fax = maker.Make(30);
        book.m_email = maker.Make(520);
        book.SetAddressLines(street, city, state, postalCode);

        EXPECT_FALSE(HasLineBreak(book.m_address1)) << testing::PrintToString(street);
        EXPECT_FALSE(HasLineBreak(book.m_address2)) << testing::PrintToString(street);
        // The first line is an unchanged prefix of the street. The second only has to occur
        // somewhere in it, which an empty line also does.
        EXPECT_EQ(street.compare(0, book.m_address1.size(), book.m_address1), 0);
        EXPECT_NE(street.find(book.m_address2), std::string::npos);
        // The city goes in uncut and unsplit, so a break inside it stays in the third line; that
        // is why this line has no HasLineBreak check.
        EXPECT_EQ(book.m_address3.compare(0, city.size(), city), 0);

        TmAddressRecord record;
        // With 'x' in every byte, a field left without its null is read to its full size and fails
        // the length check below. Zeroed memory would hide that.
        std::memset(&record, 'x', sizeof record);
        book.CopyTo(&record);
        const std::vector<std::string> sources = {book.m_name,     book.m_title,    book.m_company, book.m_address1,
                                                  book.m_address2, book.m_address3, book.m_country, book.m_phone,
                                                  book.m_fax,      book.m_email};
        const std::vector<std::string> fields = FieldsOf(record);
        for (size_t i = 0; i < 10; ++i) {
            ASSERT_LT(fields[i].size(), sizes[i]) << kRecordKeys[i] << " not terminated";
            // One byte is kept for the null, so a name of 700 characters comes back as its first
            // 511.
            EXPECT_EQ(fields[i], sources[i].substr(0, sizes[i] - 1)) << kRecordKeys[i];
        }

        // Fresh for each round, with an old Name in the target section and a neighbour on either
        // side. Ten lines afterwards mean the old entry was replaced; an appended section content
        // would give eleven.
        WriteFileText(file.Path(), "[Before]\r\nKeep=1\r\n[Last Recipient]\r\nName=Old\r\n[After]\r\nKeep=2\r\n");
        ASSERT_EQ(TmWriteAddressSection(record, file.c_str(), "Last Recipient"), 1);
        const auto lines = SectionLines(file.Path(), "Last Recipient");
        ASSERT_EQ(lines.size(), 10u) << ReadFileText(file.Path());
        for (size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(lines[i].first, kRecordKeys[i]);
            // The expected text goes through TmProfileLine because a field such as the name may
            // hold line breaks, which a single key=value line cannot.
            EXPECT_EQ(WithoutOuterBlanks(lines[i].second), WithoutOuterBlanks(TmProfileLine(fields[i]))) << kRecordKeys[i];
        }
        EXPECT_EQ(SectionLines(file.Path(), "Before"), (std::vector<std::pair<std::string, std::string>>{{"Keep", "1"}}));
        EXPECT_EQ(SectionLines(file.Path(), "After"), (std::vector<std::pair<std::string, std::string>>{{"Keep", "2"}}));
        if (HasFailure()) break;
    }
}

}  // namespace
