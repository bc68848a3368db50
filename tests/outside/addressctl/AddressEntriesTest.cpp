// The address book's entries from its CSV records, and reading a book file.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/Handle.h"
#include "framework/OleException.h"
#include "outside/addressctl/AddressEntries.h"
#include "tests/support/TestFiles.h"

namespace {

struct ColumnCase {
    const char* name;
    long field;
};

// Case and white space around a name do not count, but a doubled space inside does, and 0 means no
// field. A name still in quotes is not matched, since removing them is the CSV reader's work.
const ColumnCase kColumnCases[] = {
    {"First Name", 6}, {"Last Name", 17},    {"Title", 23},     {"Company", 22},     {"Street", 42},
    {"City", 40},      {"State", 41},        {"Postal Code", 43}, {"Country", 39},   {"Phone", 26},
    {"Fax", 36},       {"Email", 53},        {"first name", 6}, {"  EMAIL\t", 53},   {"Postal  Code", 0},
    {"E-mail", 0},     {"", 0},              {"Notes", 0},      {"First Name2", 0},  {"\"Title\"", 0},
};

TEST(AddressEntries, ColumnNamesGiveFieldNumbers) {
    for (const ColumnCase& c : kColumnCases) {
        EXPECT_EQ(c.field, AddressFieldOfColumn(c.name)) << "column \"" << c.name << "\"";
    }
}

// Builds parsed records directly, so the tests of entries do not depend on the CSV reader.
CsvText Csv(std::vector<std::vector<std::string>> records) {
    CsvText csv;
    csv.records = std::move(records);
    return csv;
}

TEST(AddressEntries, EachRecordAfterTheHeaderIsAnEntry) {
    // The columns are not in their usual order and begin with one that has no field, so values
    // have to follow the header and not their position: "Lee" stands second and lands in 17.
    const auto entries = AddressEntriesFromCsv(Csv({
        {"Notes", "Last Name", "First Name", "Street", "Email"},
        {"n1", "Lee", "Ann", "1 Main St\r\nSuite 2", "ann@example.com"},
        {"n2", "Roe"},                                // fewer fields: the rest empty
        {"n3", "Poe", "Edgar", "x", "e@x", "extra"},  // more fields: the extra one ignored
    }));
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ("Ann", entries[0].Field(6));
    EXPECT_EQ("Lee", entries[0].Field(17));
    EXPECT_EQ("1 Main St\r\nSuite 2", entries[0].Field(42));
    EXPECT_EQ("ann@example.com", entries[0].Field(53));
    EXPECT_EQ("", entries[0].Field(22)) << "no Company column";
    EXPECT_EQ("", entries[0].Field(1)) << "not a field of the book";
    EXPECT_EQ("Roe", entries[1].Field(17));
    EXPECT_EQ("", entries[1].Field(6));
    EXPECT_EQ("", entries[1].Field(53));
    EXPECT_EQ("e@x", entries[2].Field(53));
}

TEST(AddressEntries, LineBreaksInAValueBecomeCrLf) {
    // A lone LF, a lone CR and a CR LF pair each become one CR LF. The pair must not turn into two
    // breaks, while the two LFs before e have to stay two.
    const auto entries = AddressEntriesFromCsv(Csv({{"Street"}, {"a\nb\rc\r\nd\n\ne"}}));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("a\r\nb\r\nc\r\nd\r\n\r\ne", entries[0].Field(42));
}

TEST(AddressEntries, OfTwoColumnsWithOneNameTheFirstCounts) {
    // Both names lead to field 40 because case is ignored. "Troy" has to survive although "Rome"
    // is read after it.
    const auto entries = AddressEntriesFromCsv(Csv({{"City", "city"}, {"Troy", "Rome"}}));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("Troy", entries[0].Field(40));
}

TEST(AddressEntries, NoRecordsOrOnlyTheHeaderGiveNoEntries) {
    EXPECT_TRUE(AddressEntriesFromCsv(Csv({})).empty());
    EXPECT_TRUE(AddressEntriesFromCsv(Csv({{"First Name", "Last Name"}})).empty());
}

TEST(AddressEntries, ListTextFirstLastOrLastFirst) {
    CAddressEntry entry;
    entry.SetField(6, "Ann");
    entry.SetField(17, "Lee");
    EXPECT_EQ("Ann Lee", entry.ListText(false));
    EXPECT_EQ("Lee, Ann", entry.ListText(true));
    // Without names only the separator is left, so the entry still has a line in the list.
    EXPECT_EQ(" ", CAddressEntry().ListText(false));
}

// What ReadAddressBook raised, or "" when it read the file.
std::string FailureOf(const std::string& path, SCODE& sc) {
    try {
        // On success sc keeps the caller's value. Exceptions of other types are not caught and
        // fail the test.
        ReadAddressBook(path);
        return std::string();
    } catch (const COleDispatchException& e) {
        sc = e.m_scError;
        return e.m_strDescription;
    }
}

TEST(AddressBookFile, ReadsAnRfcFile) {
    const CTempFile book("book.csv");
    WriteFileText(book.Path(),
                  "First Name,Last Name,Street,City\r\n"
                  "Ann,Lee,\"1 Main St\r\nSuite 2\",Troy\r\n"
                  "\"Bob \"\"B\"\"\",Roe,,\r\n");
    const auto entries = ReadAddressBook(book.Path());
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("1 Main St\r\nSuite 2", entries[0].Field(42));
    EXPECT_EQ("Troy", entries[0].Field(40));
    // The file has "Bob ""B""" with its closing quote last: the outer pair is dropped and each
    // inner pair becomes one quote.
    EXPECT_EQ("Bob \"B\"", entries[1].Field(6));
}

TEST(AddressBookFile, ALongQuotedFieldIsReadWhole) {
    const CTempFile book("book.csv");
    std::string street;
    // Repeats a, b, comma, quote, c and puts a line break in every hundredth place. That makes
    // 20200 characters with 4000 quotes and 200 breaks, all of which have to stay inside one
    // field.
    for (int i = 0; i < 20000; ++i) street += i % 100 == 99 ? std::string("\r\n") : std::string(1, "ab,\"c"[i % 5]);
    std::string quoted;
    // Doubles each quote as CSV requires, which brings the field to 24200 characters in the file.
    for (char c : street) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    WriteFileText(book.Path(), "Street,City\r\n\"" + quoted + "\",Troy\r\n");
    const auto entries = ReadAddressBook(book.Path());
    ASSERT_EQ(1u, entries.size());
    // The breaks are already CR LF, so the value has to come back exactly as it was built.
    EXPECT_EQ(street, entries[0].Field(42));
    EXPECT_EQ("Troy", entries[0].Field(40));
}

TEST(AddressBookFile, AnEmptyFileIsAnEmptyBook) {
    const CTempFile book("book.csv");
    WriteFileText(book.Path(), "");
    EXPECT_TRUE(ReadAddressBook(book.Path()).empty());
}

TEST(AddressBookFile, AMissingFileRaisesWithItsPath) {
    const CTempFile book("missing.csv");
    SCODE sc = S_OK;
    // The book was never written, so its path leads to no file. The error has to carry both the
    // path and the system's own code.
    const std::string failure = FailureOf(book.Path(), sc);
    EXPECT_NE(std::string::npos, failure.find(book.Path())) << failure;
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), sc);
}

TEST(AddressBookFile, AFolderRaises) {
    const CTempFile book("book.csv");
    SCODE sc = S_OK;
    const std::string failure = FailureOf(book.Folder(), sc);
    EXPECT_NE(std::string::npos, failure.find("cannot be read")) << failure;
    // Any failure code will do here; the message is what the test pins down.
    EXPECT_TRUE(FAILED(sc));
}

TEST(AddressBookFile, AFileHeldWithoutReadSharingRaises) {
    const CTempFile book("book.csv");
    WriteFileText(book.Path(), "First Name\r\nAnn\r\n");
    // Opened with sharing mode 0, so a second open fails with a sharing violation until this
    // handle is closed.
    const CFileHandle held(
        CreateFileA(book.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    SCODE sc = S_OK;
    const std::string failure = FailureOf(book.Path(), sc);
    EXPECT_NE(std::string::npos, failure.find(book.Path())) << failure;
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), sc);
}

TEST(AddressBookFile, AnOpenQuoteRaisesWithItsLine) {
    const CTempFile book("book.csv");
    WriteFileText(book.Path(), "First Name,Street\r\nAnn,\"1 Main St\r\nSuite 2\r\n");
    SCODE sc = S_OK;
    const std::string failure = FailureOf(book.Path(), sc);
    EXPECT_NE(std::string::npos, failure.find("line 2")) << failure;
    EXPECT_NE(std::string::npos, failure.find(book.Path())) << failure;
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), sc);
}

}  // namespace
