// The address book's CSV reader: a table of texts and the records they
// hold, then seeded random texts.
#include <gtest/gtest.h>
#include <cstdio>
#include <random>
#include <string>
#include <vector>
#include "framework/OleException.h"
#include "outside/addressctl/AddressEntries.h"
#include "outside/addressctl/CsvReader.h"
#include "tests/support/TestFiles.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    // A std::string, not a char pointer, because one row has a NUL in the middle and gives its
    // length of 6 explicitly.
    std::string text;
    Records records;
    size_t openQuoteLine;
};

// Bytes made visible for a failure message.
std::string Shown(const std::string& text) {
    std::string shown;
    // Taken as unsigned char so that a byte such as 0xe9 prints as \xe9. As a negative char it
    // would be widened to an int and print as ffffffe9.
    for (unsigned char c : text) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            shown += hex;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

std::string Shown(const Records& records) {
    std::string shown;
    for (const auto& record : records) {
        shown += "[";
        // The bar goes before each field but the first, so one empty field shows as [] and two as
        // [|], which keeps records of empty fields apart by their field count.
        for (size_t i = 0; i < record.size(); ++i) shown += (i ? "|" : "") + Shown(record[i]);
        shown += "]";
    }
    return shown;
}

const CsvCase kCases[] = {
    {"empty text", "", {}, 0},
    {"one line without a break", "First Name,Last Name", {{"First Name", "Last Name"}}, 0},
    {"CR LF records, last one ended", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, 0},
    {"LF records", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, 0},
    {"lone CR records", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, 0},
    {"empty lines are no records", "a\r\n\r\n\nb\r\n\r\n", {{"a"}, {"b"}}, 0},
    {"empty fields", "a,,c\r\n,\r\n,,", {{"a", "", "c"}, {"", ""}, {"", "", ""}}, 0},
    {"trailing comma", "a,b,", {{"a", "b", ""}}, 0},
    {"quoted comma", "\"Lee, Ann\",x", {{"Lee, Ann", "x"}}, 0},
    {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"", {{"say \"hi\"", "\""}}, 0},
    {"quoted empty field is a record", "\"\"\r\nb", {{""}, {"b"}}, 0},
    {"quoted CR LF kept", "\"1 Main St\r\nSuite 2\",Troy\r\nx", {{"1 Main St\r\nSuite 2", "Troy"}, {"x"}}, 0},
    {"quoted LF and CR kept", "\"a\nb\rc\",d", {{"a\nb\rc", "d"}}, 0},
    {"quoted empty line kept", "\"a\r\n\r\nb\"", {{"a\r\n\r\nb"}}, 0},
    {"text after the closing quote kept", "\"ab\"cd,e", {{"abcd", "e"}}, 0},
    {"quote inside an unquoted field", "ab\"c,d\"", {{"ab\"c", "d\""}}, 0},
    {"blank before a quote: not quoted", " \"a\",b", {{" \"a\"", "b"}}, 0},
    {"blanks kept", "  a  , b ", {{"  a  ", " b "}}, 0},
    {"records of different lengths", "a,b,c\r\nd\r\ne,f,g,h", {{"a", "b", "c"}, {"d"}, {"e", "f", "g", "h"}}, 0},
    {"NUL and high bytes are characters", std::string("a\0b,\xe9\xff", 6), {{std::string("a\0b", 3), "\xe9\xff"}}, 0},
    {"open quote: records before it", "a,b\r\n\"c,d\r\ne", {{"a", "b"}}, 2},
    {"open quote after a quoted break", "\"x\r\ny\",z\r\nw,\"open", {{"x\r\ny", "z"}}, 3},
    {"lone quote", "\"", {}, 1},
    {"quote closed then reopened", "\"a\"\"", {}, 1},
};

TEST(CsvReader, TableOfTexts) {
    for (const CsvCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const CsvText parsed = ParseCsv(c.text);
        // Both sides are compared in their visible form, so a failure prints readable bytes
        // instead of raw breaks and NULs.
        EXPECT_EQ(Shown(c.records), Shown(parsed.records)) << "text: " << Shown(c.text);
        EXPECT_EQ(c.openQuoteLine, parsed.openQuoteLine) << "text: " << Shown(c.text);
    }
}

// RFC 4180 as a writer lays it out: every field quoted, records by CR LF.
std::string Written(const Records& records) {
    std::string text;
    for (const auto& record : records) {
        // Quoting every field lets commas and breaks stand inside it unchanged; only the quote
        // itself needs doubling. It also keeps a record of one empty field, written as two quotes:
        // unquoted it would be an empty line, which the reader takes for no record.
        for (size_t i = 0; i < record.size(); ++i) {
            if (i) text += ',';
            text += '"';
            for (char c : record[i]) text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
        text += "\r\n";
    }
    return text;
}

// Random bytes, the ones that matter to CSV often, with now and then a
// long run of one byte.
std::string RandomText(std::mt19937& random, size_t maxLength) {
    // No string literal, so there is no hidden terminator: sizeof gives 7, the indexes run from 0
    // to 6, and the NUL at the end is an intended choice.
    static const char kOften[] = {'"', ',', '\r', '\n', 'a', ' ', '\0'};
    std::uniform_int_distribution<size_t> length(0, maxLength);
    std::uniform_int_distribution<int> kind(0, 999);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<size_t> often(0, sizeof kOften - 1);
    std::string text;
    const size_t n = length(random);
    // The length is checked only before each step, so a run can carry the text far past n and
    // maxLength. Callers can't rely on maxLength as a bound.
    while (text.size() < n) {
        const int k = kind(random);
        // Of 1000 equally likely values, 0 to 599 take a byte from kOften, 600 to 998 take any
        // byte, and 999 alone adds a run of 1000 to 100000 equal bytes.
        if (k < 600)
            text += kOften[often(random)];
        else if (k < 999)
            text += static_cast<char>(byte(random));
        else
            text.append(std::uniform_int_distribution<size_t>(1000, 100000)(random), static_cast<char>(byte(random)));
    }
    return text;
}

// Counts lines as the reader's openQuoteLine does, starting at 1, with CR LF, lone LF and lone CR
// each as one break. CR LF is counted at its CR, and its LF is passed over because a CR stands
// before it. The text a CR LF b LF CR c gives 4: one break for the pair, then one each for the LF
// and the CR.
size_t LineCount(const std::string& text) {
    size_t lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' ? i == 0 || text[i - 1] != '\r' : text[i] == '\r') ++lines;
    }
    return lines;
}

// Any text: no crash; an open quote is named by a line of the text;
// records read completely write and read back the same.
TEST(CsvReader, RandomTextsReadBackAsWritten) {
    // A fixed seed repeats the same texts on each run with the same library; it is printed and
    // traced so that a failing round can be found again.
    const unsigned seed = 4180;
    std::printf("CsvReader random texts, seed %u\n", seed);
    std::mt19937 random(seed);
    for (int round = 0; round < 2000; ++round) {
        // Each tenth round allows a longer text, so both small and larger inputs are met.
        const std::string text = RandomText(random, round % 10 == 0 ? 4000 : 200);
        const CsvText parsed = ParseCsv(text);
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + " text " +
                     Shown(text.substr(0, 300)));
        // An upper bound only: 0, for no open quote, passes as well.
        EXPECT_LE(parsed.openQuoteLine, LineCount(text));
        if (parsed.openQuoteLine != 0 && text.find('"') == std::string::npos) ADD_FAILURE() << "open quote without one";
        // Only completed records are in parsed.records, so writing them closes every quote and the
        // second reading must report 0, even when the first one met an open quote.
        const CsvText again = ParseCsv(Written(parsed.records));
        EXPECT_EQ(0u, again.openQuoteLine);
        if (again.records != parsed.records) FAIL() << Shown(parsed.records) << " read back as " << Shown(again.records);
    }
}

// Random records of any bytes, written as RFC 4180 lays them out, read back
// exactly.
TEST(CsvReader, RandomRecordsRoundTrip) {
    const unsigned seed = 7317;
    std::printf("CsvReader random records, seed %u\n", seed);
    std::mt19937 random(seed);
    // Starts at 1 for the records and for the fields in each. A record without fields would be
    // written as a bare CR LF, which reads back as no record.
    std::uniform_int_distribution<int> count(1, 6);
    for (int round = 0; round < 500; ++round) {
        Records records(static_cast<size_t>(count(random)));
        for (auto& record : records) {
            record.resize(static_cast<size_t>(count(random)));
            for (auto& field : record) field = RandomText(random, 40);
        }
        const CsvText parsed = ParseCsv(Written(records));
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
        EXPECT_EQ(0u, parsed.openQuoteLine);
        if (parsed.records != records) FAIL() << Shown(records) << " read back as " << Shown(parsed.records);
    }
}

// Random book files: read into one entry a record after the header, or
// refused with the open quote's line; nothing else.
TEST(CsvReader, RandomBookFilesReadOrRaise) {
    const unsigned seed = 2026;
    std::printf("CsvReader random book files, seed %u\n", seed);
    std::mt19937 random(seed);
    const CTempFile book("book.csv");
    for (int round = 0; round < 200; ++round) {
        // The fixed header ends in its own CR LF before the random part, so even a quote left open
        // later leaves at least one complete record.
        const std::string text = "First Name,Last Name,Street\r\n" + RandomText(random, round % 10 == 0 ? 4000 : 300);
        WriteFileText(book.Path(), text);
        // ParseCsv on the same text tells which outcome ReadAddressBook must have.
        const CsvText parsed = ParseCsv(text);
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + " text " +
                     Shown(text.substr(0, 300)));
        // Each path checks the other's condition: returning entries requires that no quote is
        // open, raising requires that one is. Another type of exception isn't caught here and so
        // fails the test.
        try {
            const auto entries = ReadAddressBook(book.Path());
            EXPECT_EQ(0u, parsed.openQuoteLine);
            // The header gives no entry. It always parses, so taking 1 off the unsigned size can't
            // wrap.
            EXPECT_EQ(parsed.records.size() - 1, entries.size());
        } catch (const COleDispatchException& e) {
            EXPECT_NE(0u, parsed.openQuoteLine) << e.m_strDescription;
            EXPECT_NE(std::string::npos, e.m_strDescription.find("line " + std::to_string(parsed.openQuoteLine)))
                << e.m_strDescription;
        }
    }
}

}  // namespace
