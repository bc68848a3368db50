// Colours found or added in the colour table, page borders in a colour,
// and tables put into the text.
#include <gtest/gtest.h>
#include <string>
#include "outside/wordhost/RtfFault.h"
#include "outside/wordhost/RtfLayout.h"
#include "tests/outside/wordhost/RtfTestFiles.h"

namespace wordhost_test {
namespace {

// The index counts from 0 at the empty entry before the table's first semicolon, so in the first
// row black is 1 and red is 2.
struct CColourCase {
    const char* name;
    const char* rtf;
    COLORREF colour;
    int index;
    const char* written;
};

// A new colour goes last, so indexes already used in the text keep their colours. A table made
// from nothing still opens with the empty entry, which is why its first colour gets 1 and not 0.
const CColourCase kColours[] = {
    {"found", "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}x}", RGB(255, 0, 0), 2,
     "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}x}"},
    {"added at the table's end", "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}x}", RGB(0, 128, 255), 2,
     "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue255;}x}"},
    {"a table made after the fonts", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}x}", RGB(1, 2, 3), 1,
     "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}x}"},
    {"a table made after the first words", "{\\rtf1\\ansi\\deff0 x}", RGB(1, 2, 3), 1,
     "{\\rtf1\\ansi\\deff0 {\\colortbl;\\red1\\green2\\blue3;}x}"},
    {"auto is not a colour", "{\\rtf1{\\colortbl;}x}", RGB(0, 0, 0), 1, "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}x}"},
};

TEST(RtfLayout, ColoursFoundOrAdded) {
    for (const CColourCase& c : kColours) {
        SCOPED_TRACE(c.name);
        CRtfDocument document = CRtfDocument::FromBytes(c.rtf);
        EXPECT_EQ(ColourIndex(document, c.colour), c.index);
        EXPECT_EQ(document.Bytes(), c.written);
    }
}

// Top, bottom, left and right in the order expected. brdrw30 is the width the test passes, and
// brdrcf1 is red's index in the tables of kBorders.
const char kBorder[] =
    "\\pgbrdrt\\brdrs\\brdrw30\\brdrcf1\\brsp240\\pgbrdrb\\brdrs\\brdrw30\\brdrcf1\\brsp240"
    "\\pgbrdrl\\brdrs\\brdrw30\\brdrcf1\\brsp240\\pgbrdrr\\brdrs\\brdrw30\\brdrcf1\\brsp240";

struct CBorderCase {
    const char* name;
    const char* rtf;
    std::string written;
};

// A section reset clears the page borders, so the words must come again after each sectd. The
// space after the last word ends it and is not text.
const CBorderCase kBorders[] = {
    {"before the first paragraph", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\paperw12240\\pard x\\par}",
     std::string("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\paperw12240") + kBorder + " \\pard x\\par}"},
    {"after each section's reset", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\sectd x\\sect\\sectd y}",
     std::string("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\sectd ") + kBorder + " x\\sect\\sectd " + kBorder + " y}"},
    {"before text", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\r\nx}",
     std::string("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}") + kBorder + " \r\nx}"},
};

TEST(RtfLayout, PageBorderInItsColourForEachSection) {
    for (const CBorderCase& c : kBorders) {
        SCOPED_TRACE(c.name);
        CRtfDocument document = CRtfDocument::FromBytes(c.rtf);
        AddPageBorder(document, RGB(255, 0, 0), 30);
        EXPECT_EQ(document.Bytes(), c.written);
        EXPECT_EQ(TextOf(c.rtf), document.Text());
    }
}

TEST(RtfLayout, PageBorderWidthsOutsideTheDrawableFail) {
    // 76 is one past 75, the widest line brdrw can state.
    for (int width : {0, -1, 76}) {
        SCOPED_TRACE(width);
        CRtfDocument document = CRtfDocument::FromBytes("{\\rtf1 x}");
        EXPECT_THROW(AddPageBorder(document, RGB(0, 0, 0), width), CRtfFault);
        // There is no colour table in the input, so one added before the width was checked would
        // show here.
        EXPECT_EQ(document.Bytes(), "{\\rtf1 x}");
    }
}

TEST(RtfLayout, TableInItsOwnParagraph) {
    CRtfDocument document = CRtfDocument::FromBytes("{\\rtf1\\pard Before [[CA]]\\par After\\par}");
    const size_t at = document.Find(L"[[CA]]");
    // The tag is six characters long. Taking it out leaves the position valid: it now stands right
    // after "Before ".
    document.Replace(at, at + 6, L"");
    // The longest row sets two columns, which share 3000, so their right edges fall at 1500 and
    // 3000.
    InsertTable(document, at, {{L"Mo", L"Tu"}, {L"1"}, {L"{8}", L"caf\u00e9"}}, 3000);
    // Each cell ends in \a, and the one-cell row is filled up with an empty cell, giving "1\a\a".
    // The first \n ends the paragraph before the table; the next is the par that followed the tag.
    EXPECT_EQ(Utf8(document.Text()), Utf8(L"Before \nMo\aTu\a1\a\a{8}\acaf\u00e9\a\nAfter\n"));
    const std::string bytes = document.Bytes();
    EXPECT_NE(bytes.find("\\cellx1500"), std::string::npos);
    EXPECT_NE(bytes.find("\\cellx3000"), std::string::npos);
    EXPECT_NE(bytes.find("\\intbl Mo\\cell Tu\\cell\\row"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\\{8\\}\\cell caf\\'e9\\cell\\row"), std::string::npos) << bytes;
    EXPECT_EQ(TextOf(bytes), document.Text());
}

TEST(RtfLayout, TableTextWrittenForItsPlace) {
    CRtfDocument document = CRtfDocument::FromBytes("{\\rtf1\\ansi\\ansicpg1251\\uc0 x}");
    InsertTable(document, 0, {{L"\u03a9\u0439"}}, 1000);
    EXPECT_NE(document.Bytes().find("\\intbl\\u937\\'e9\\cell\\row"), std::string::npos) << document.Bytes();
    EXPECT_EQ(Utf8(document.Text()), Utf8(L"\u03a9\u0439\ax"));
}

TEST(RtfLayout, TablesWithoutCellsOrWidthFail) {
    CRtfDocument document = CRtfDocument::FromBytes("{\\rtf1 x}");
    EXPECT_THROW(InsertTable(document, 0, {}, 1000), CRtfFault);
    EXPECT_THROW(InsertTable(document, 0, {{}, {}}, 1000), CRtfFault);
    // One unit shared by two columns leaves less than a whole unit for either.
    EXPECT_THROW(InsertTable(document, 0, {{L"a", L"b"}}, 1), CRtfFault);
    EXPECT_EQ(document.Bytes(), "{\\rtf1 x}");
}

}  // namespace
}  // namespace wordhost_test
