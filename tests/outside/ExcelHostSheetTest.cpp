// The spreadsheet host's sheets: cells read from real files, A1 ranges,
// the search the drivers rely on, values, insertion, text boxes, pictures.
#include <gtest/gtest.h>
#include <windows.h>
#include <cmath>
#include <string>
#include <vector>
#include "framework/Text.h"
#include "tests/outside/ExcelHostTest.h"
#include "tests/support/Fods.h"
#include "tests/support/TestFiles.h"

namespace excelhost_test {
namespace {

using fods::EmptyCells;
using fods::Row;
using fods::TextCell;

// The geometry is passed as ready-made attributes, so a test can mix units or give only some of
// them.
std::string Box(const std::string& name, const std::string& geometry, const std::string& text) {
    return fods::TextBox("draw:name=\"" + name + "\" " + geometry, text);
}

// Keeps one workbook at a time in m_book, and the tests work on the sheet object they are given
// for it. That object belongs to the opened book: after Reopened or another OpenSheet a test has
// to go on with the newly returned one.
class ExcelHostSheet : public ExcelHostTest {
protected:
    // The active sheet of the file opened in the host.
    Obj OpenSheet(const std::string& rows, const std::string& shapes = "") {
        // Each call writes to the same path, so a test that opens several files in turn closes the
        // book before the next call.
        WriteFileText(m_file.Path(), fods::File(rows, shapes));
        m_book = m_app.Object(kWorkbooks).Object(kOpen, {CVariant(m_file.Path())});
        return m_book.Object(kActiveSheet);
    }
    static Obj Cell(const Obj& sheet, const std::string& a1) {
        // Both corners are the same cell, which makes a range of one.
        return sheet.Object(kRange, {CVariant(a1), CVariant(a1)});
    }
    static std::string At(const Obj& range) {
        // Row and column as "row,column", counted from one: C1 gives "1,3".
        return std::to_string(range.Call(kRow).ToLong()) + "," + std::to_string(range.Call(kColumn).ToLong());
    }
    // The cells Find and FindNext return, as the drivers walk them, until
    // the first comes round again or nothing is found.
    static std::vector<std::string> Walk(const Obj& used, const std::vector<CVariant>& findArgs) {
        // Find gives the first cell, and FindNext goes on from the cell it is handed. The search
        // wraps round, so it ends when the first address returns; the limit of 20 stops a search
        // that would circle without meeting it again.
        std::vector<std::string> found;
        Obj cell = used.Object(kFind, findArgs);
        const std::string first = cell.IsNothing() ? "" : At(cell);
        while (!cell.IsNothing() && found.size() < 20) {
            found.push_back(At(cell));
            cell = used.Object(kFindNext, {cell.AsVariant()});
            if (!cell.IsNothing() && At(cell) == first) break;
        }
        return found;
    }

    // The workbook saved, closed and opened again: its active sheet.
    Obj Reopened() {
        // The save has to come before the close, which is told not to save changes. Opening the
        // file anew means that what a test reads afterwards was really written.
        m_book.CallNamed(L"SaveAs", {CVariant(m_saved.Path())});
        m_book.CallNamed(L"Close", {CVariant::FromBool(false)});
        m_book = m_app.Object(kWorkbooks).Object(kOpen, {CVariant(m_saved.Path())});
        return m_book.Object(kActiveSheet);
    }
    // The file's text as last saved.
    std::string SavedText() const { return WithoutNamespaceDeclarations(ReadFileText(m_saved.Path())); }

    // The input and the saved copy have paths of their own, so saving leaves the file that
    // OpenSheet wrote as it was.
    CTempFile m_file{"sheet.fods"};
    CTempFile m_saved{"saved.fods"};
    Obj m_book;
};

// The search as the drivers pass it, with every place filled: what, after, look in, look at,
// order, direction, match case and match byte. The order is a short and the direction a long, so
// the host has to accept both integer types; the missing ones must fall back to its defaults.
std::vector<CVariant> TagSearch() {
    const CVariant missing = CVariant::Missing();
    return {CVariant(std::string("[[*]]")), missing, missing, missing, CVariant(short(1)), CVariant(1L), missing,
            missing};
}

TEST_F(ExcelHostSheet, ReadsRepeatedRowsAndColumnsAndNumbers) {
    // Each of three rows holds "x" in A and B, nothing in C to E and 2.5 in F, the sixth column.
    // Repeated cells and rows must answer at each address they cover, and the long empty run after
    // them must read as empty.
    const Obj sheet = OpenSheet(Row(TextCell("x", 2) + EmptyCells(3) +
                                    "<table:table-cell office:value-type=\"float\" office:value=\"2.5\"><text:p>2.5</text:p>"
                                    "</table:table-cell>",
                                    3) +
                                Row(EmptyCells(1024), 1048000));
    const Obj used = sheet.Object(kUsedRange);
    EXPECT_EQ("1,1", At(used));
    for (const char* a1 : {"A1", "B1", "A3", "B3"}) EXPECT_EQ("x", Cell(sheet, a1).Call(kValue).ToString()) << a1;
    // An empty cell gives VT_EMPTY, not an empty string.
    EXPECT_EQ(VT_EMPTY, Cell(sheet, "C2").Call(kValue).Type());
    EXPECT_EQ(VT_EMPTY, Cell(sheet, "A4").Call(kValue).Type());
    const CVariant number = Cell(sheet, "F3").Call(kValue);
    EXPECT_EQ(VT_R8, number.Type());
    EXPECT_DOUBLE_EQ(2.5, number.ToDouble());
}

TEST_F(ExcelHostSheet, AddressesColumnsWellPastIV) {
    const Obj sheet = OpenSheet(Row(TextCell("a")));
    // Letters count in base 26 with A as 1: AZ is 26 + 26 = 52, IZ is 9 * 26 + 26 = 260 and XFD is
    // 24 * 676 + 6 * 26 + 4 = 16384. Dollar signs in an address are accepted and change nothing.
    const struct {
        const char* a1;
        long row, col;
    } cases[] = {{"Z1", 1, 26}, {"AZ2", 2, 52}, {"IV3", 3, 256}, {"IZ7", 7, 260}, {"$XFD$1048576", 1048576, 16384}};
    for (const auto& c : cases) {
        const Obj cell = Cell(sheet, c.a1);
        EXPECT_EQ(c.row, cell.Call(kRow).ToLong()) << c.a1;
        EXPECT_EQ(c.col, cell.Call(kColumn).ToLong()) << c.a1;
        // The file has a single cell, so these puts also make the sheet grow, as far as its last
        // row and column.
        cell.Put(kValue, CVariant(std::string(c.a1)));
    }
    EXPECT_EQ("IZ7", Cell(sheet, "iz7").Call(kValue).ToString());
    EXPECT_EQ("$IZ$7", Cell(sheet, "IZ7").CallNamed(L"Address").ToString());
    // The corners are given the wrong way round; the address still starts at the upper left.
    EXPECT_EQ("$A$1:$AZ$2", sheet.Object(kRange, {CVariant(std::string("AZ2")), CVariant(std::string("A1"))})
                                .CallNamed(L"Address")
                                .ToString());
    EXPECT_EQ("Sheet1", sheet.CallNamed(L"Name").ToString());
    EXPECT_EQ(VT_EMPTY, Cell(sheet, "IY7").Call(kValue).Type());
}

TEST_F(ExcelHostSheet, FindMatchesPartOfATextWithWildcardsIgnoringCase) {
    // The square brackets stand for themselves, the star for any run of characters and the
    // question mark for exactly one, so "c?mpany" does not match "cmpany". A tilde makes the next
    // character literal: "~*" needs a real star and "a~~b" a real tilde.
    const struct {
        const char* what;
        const char* text;
        bool found;
    } cases[] = {
        {"[[*]]", "[[Company]]", true},       {"[[*]]", "Dear [[Name]], hello", true}, {"[[*]]", "[[open", false},
        {"c?mpany", "my COMPANY here", true}, {"c?mpany", "cmpany", false},            {"~*", "a*b", true},
        {"~*", "ab", false},                  {"~?", "why?", true},                    {"a~~b", "xa~by", true},
    };
    for (const auto& c : cases) {
        // The two empty cells before the text put it in C1, so a match has to be reported as
        // "1,3".
        const Obj sheet = OpenSheet(Row(EmptyCells(2) + TextCell(c.text)));
        const Obj found = sheet.Object(kUsedRange).Object(kFind, {CVariant(std::string(c.what))});
        EXPECT_EQ(c.found, !found.IsNothing()) << c.what << " in " << c.text;
        if (!found.IsNothing()) {
            EXPECT_EQ("1,3", At(found));
        }
        // The next round writes to the same path again.
        m_book.CallNamed(L"Close", {CVariant::FromBool(false)});
    }
}

TEST_F(ExcelHostSheet, FindGoesByRowsAndFindsTheUpperLeftCellLast) {
    const Obj sheet = OpenSheet(Row(TextCell("[[a]]") + TextCell("no") + TextCell("[[b]]")) +
                                Row(TextCell("[[c]]")) + Row(EmptyCells(1) + TextCell("[[d]]")));
    const Obj used = sheet.Object(kUsedRange);
    // A search with no start cell begins after the upper left one, so A1 comes last although its
    // tag is first in the sheet. The others follow row by row: C1, A2, B3.
    EXPECT_EQ((std::vector<std::string>{"1,3", "2,1", "3,2", "1,1"}), Walk(used, TagSearch()));
    // Left off altogether rather than passed as missing: the same defaults.
    EXPECT_EQ((std::vector<std::string>{"1,3", "2,1", "3,2", "1,1"}), Walk(used, {CVariant(std::string("[[*]]"))}));
    // After a given cell.
    const Obj after = used.Object(kFind, {CVariant(std::string("[[*]]")), Cell(sheet, "B2").AsVariant()});
    EXPECT_EQ("3,2", At(after));
}

TEST_F(ExcelHostSheet, OneTagCellIsFoundAgainByFindNext) {
    const Obj sheet = OpenSheet(Row(EmptyCells(1)) + Row(EmptyCells(1) + TextCell("[[only]]")));
    const Obj used = sheet.Object(kUsedRange);
    const Obj first = used.Object(kFind, TagSearch());
    ASSERT_FALSE(first.IsNothing());
    EXPECT_EQ("2,2", At(first));
    // The search goes all the way round and gives the same cell again rather than nothing. A
    // caller that waited only for nothing would never stop.
    EXPECT_EQ("2,2", At(used.Object(kFindNext, {first.AsVariant()})));
}

TEST_F(ExcelHostSheet, FindNextSearchesWhatTheCellsHoldNow) {
    const Obj sheet = OpenSheet(Row(TextCell("[[a]]") + TextCell("[[b]]")));
    // FindNext keeps the text of the last Find but looks at the cells as they are now. The drivers
    // fill each tag as they find it, so a list of matches made by Find would return cells that no
    // longer hold a tag. Once both are filled, nothing is left to find.
    const Obj used = sheet.Object(kUsedRange);
    Obj cell = used.Object(kFind, TagSearch());
    EXPECT_EQ("1,2", At(cell));
    cell.Put(kValue, CVariant(std::string("filled")));
    cell = used.Object(kFindNext, {cell.AsVariant()});
    ASSERT_FALSE(cell.IsNothing());
    EXPECT_EQ("1,1", At(cell));
    cell.Put(kValue, CVariant(std::string("filled too")));
    EXPECT_TRUE(used.Object(kFindNext, {cell.AsVariant()}).IsNothing());
}

TEST_F(ExcelHostSheet, ValuePutKeepsTextAsGivenAndNumbersAsNumbers) {
    const Obj sheet = OpenSheet(Row(TextCell("old")));
    const Obj a1 = Cell(sheet, "A1");
    // A text with leading zeros must not turn into the number 7.
    a1.Put(kValue, CVariant(std::string("007")));
    EXPECT_EQ(VT_BSTR, a1.Call(kValue).Type());
    EXPECT_EQ("007", a1.Call(kValue).ToString());
    // An integer goes in and a double comes out: numbers in cells are read back as VT_R8.
    a1.Put(kValue, CVariant(42L));
    EXPECT_EQ(VT_R8, a1.Call(kValue).Type());
    EXPECT_DOUBLE_EQ(42, a1.Call(kValue).ToDouble());
    a1.Put(kValue, CVariant(std::string("two\nlines")));
    EXPECT_EQ("two\nlines", a1.Call(kValue).ToString());
}

TEST_F(ExcelHostSheet, InsertShiftsDownOrRightByOneCell) {
    const Obj sheet = OpenSheet(Row(TextCell("A1") + TextCell("B1") + TextCell("C1")) +
                                Row(TextCell("A2") + TextCell("B2") + TextCell("C2")) +
                                Row(TextCell("A3") + TextCell("B3") + TextCell("C3")));
    // With this argument only column B moves, from row 2 down. B1 above it and C2 beside it stay
    // where they are.
    Cell(sheet, "B2").Call(kInsert, {CVariant(-4121L)});
    EXPECT_EQ("B1", Cell(sheet, "B1").Call(kValue).ToString());
    EXPECT_EQ(VT_EMPTY, Cell(sheet, "B2").Call(kValue).Type());
    EXPECT_EQ("B2", Cell(sheet, "B3").Call(kValue).ToString());
    EXPECT_EQ("B3", Cell(sheet, "B4").Call(kValue).ToString());
    EXPECT_EQ("C2", Cell(sheet, "C2").Call(kValue).ToString());
    // With this one only row 1 moves, to the right: the old C1 ends up in D1, past the last column
    // the file had, and A2 keeps its place.
    Cell(sheet, "A1").Call(kInsert, {CVariant(-4161L)});
    EXPECT_EQ(VT_EMPTY, Cell(sheet, "A1").Call(kValue).Type());
    EXPECT_EQ("A1", Cell(sheet, "B1").Call(kValue).ToString());
    EXPECT_EQ("C1", Cell(sheet, "D1").Call(kValue).ToString());
    EXPECT_EQ("A2", Cell(sheet, "A2").Call(kValue).ToString());
}

TEST_F(ExcelHostSheet, TextBoxesGiveTheirLinesPlaceAndSizeAndGoWhenDeleted) {
    // The first box mixes units on purpose, and all of them come back as points: 1in and 2.54cm
    // are both 72, and 10mm is 10 / 25.4 * 72 = 28.35.
    const Obj sheet = OpenSheet(Row(TextCell("a")),
                                Box("One", "svg:x=\"1in\" svg:y=\"2.54cm\" svg:width=\"144pt\" svg:height=\"10mm\"",
                                    "[[Name]]\nline two") +
                                    Box("Two", "svg:x=\"0pt\" svg:y=\"0pt\" svg:width=\"10pt\" svg:height=\"10pt\"",
                                        "second"));
    const Obj boxes = sheet.Object(kTextBoxes);
    EXPECT_EQ(2, boxes.Call(kCount).ToLong());
    const Obj one = sheet.Object(kTextBoxes, {CVariant(1L)});
    EXPECT_EQ("[[Name]]\nline two", one.Call(kText).ToString());
    EXPECT_NEAR(72, one.Call(kLeft).ToDouble(), 0.01);
    EXPECT_NEAR(72, one.Call(kTop).ToDouble(), 0.01);
    EXPECT_NEAR(144, one.Call(kWidth).ToDouble(), 0.01);
    EXPECT_NEAR(28.35, one.Call(kHeight).ToDouble(), 0.01);
    one.Put(kText, CVariant(std::string("Ann\nBob")));
    EXPECT_EQ("Ann\nBob", one.Call(kText).ToString());
    one.Put(kLeft, CVariant::FromDouble(36.5));
    EXPECT_NEAR(36.5, one.Call(kLeft).ToDouble(), 0.01);
    // Deleting the first box moves the second up, so index 1 now means "Two". Code that deletes
    // boxes while it counts through them has to allow for this.
    one.Call(kDelete);
    EXPECT_EQ(1, sheet.Object(kTextBoxes).Call(kCount).ToLong());
    EXPECT_EQ("second", sheet.Object(kTextBoxes, {CVariant(1L)}).Call(kText).ToString());
}

TEST_F(ExcelHostSheet, PicturesComeInAtTheirNaturalSizeWithABorderThatCanGo) {
    CTempFile picture("logo.bmp");
    WriteFileText(picture.Path(), BitmapFile(40, 20));
    const Obj sheet = OpenSheet(Row(TextCell("a")));
    const Obj pictures = sheet.Object(kPictures);
    const Obj inserted = pictures.Object(kInsert, {CVariant(picture.Path()), CVariant(1L)});
    ASSERT_FALSE(inserted.IsNothing());
    // Three quarters of a point to the pixel, as at 96 to the inch: 40 x 20 pixels give 30 x 15
    // points.
    EXPECT_NEAR(30, inserted.Call(kWidth).ToDouble(), 0.01);
    EXPECT_NEAR(15, inserted.Call(kHeight).ToDouble(), 0.01);
    inserted.Put(kLeft, CVariant::FromDouble(100));
    inserted.Put(kTop, CVariant::FromDouble(50));
    inserted.Put(kWidth, CVariant::FromDouble(60));
    EXPECT_NEAR(100, inserted.Call(kLeft).ToDouble(), 0.01);
    EXPECT_NEAR(60, inserted.Call(kWidth).ToDouble(), 0.01);
    const Obj border = inserted.Object(kBorder);
    // A new picture comes with a border, so a caller that wants none has to put the line style
    // itself.
    EXPECT_EQ(1, border.Call(kLineStyle).ToLong());
    border.Put(kLineStyle, CVariant(-4142L));
    EXPECT_EQ(-4142, border.Call(kLineStyle).ToLong());
    EXPECT_EQ(1, sheet.Object(kPictures).Call(kCount).ToLong());
}

TEST_F(ExcelHostSheet, PictureInsertRefusesUnreadableFilesAndConverterMinusOne) {
    CTempFile picture("logo.bmp");
    WriteFileText(picture.Path(), BitmapFile(4, 4));
    CTempFile notPicture("notes.bmp");
    WriteFileText(notPicture.Path(), "not a picture");
    const Obj pictures = OpenSheet(Row(TextCell("a"))).Object(kPictures);
    // The first case has a readable picture and fails only for its converter, the second has a
    // file that is no bitmap and the third a path with no file. Each must raise an error that
    // mentions Insert, and none may leave a picture behind, as the count at the end shows.
    const struct {
        std::string path;
        long converter;
    } cases[] = {{picture.Path(), -1}, {notPicture.Path(), 1}, {"C:\\no\\such.bmp", 1}};
    for (const auto& c : cases) {
        try {
            pictures.Call(kInsert, {CVariant(c.path), CVariant(c.converter)});
            ADD_FAILURE() << c.path << " " << c.converter << " was inserted";
        } catch (const COleDispatchException& e) {
            EXPECT_NE(std::string::npos, e.m_strDescription.find("Insert")) << e.m_strDescription;
        }
    }
    EXPECT_EQ(0, pictures.Call(kCount).ToLong());
}

TEST_F(ExcelHostSheet, FindNextFailsWithItsOwnName) {
    const Obj sheet = OpenSheet(Row(TextCell("[[a]]") + TextCell("[[b]]")));
    const Obj used = sheet.Object(kUsedRange);
    // D9 lies outside the used range, which ends at B1, so it can't be the cell to search after.
    const Obj outside = Cell(sheet, "D9");
    // The two expected texts don't contain one another, so FindNext can't pass with the error of
    // Find, though both do the same search.
    const struct {
        DISPID member;
        std::vector<CVariant> args;
        const char* expected;
    } cases[] = {
        {kFind, {CVariant(std::string("[[*]]")), outside.AsVariant()}, "Unable to get the Find property"},
        {kFindNext, {outside.AsVariant()}, "Unable to get the FindNext property"},
    };
    for (const auto& c : cases) {
        try {
            used.Call(c.member, c.args);
            ADD_FAILURE() << c.expected << ": no error";
        } catch (const COleDispatchException& e) {
            EXPECT_NE(std::string::npos, e.m_strDescription.find(c.expected)) << e.m_strDescription;
        }
    }
}

// Text as another spreadsheet program writes it: runs of spaces, tabs and
// soft line breaks are elements, and the markup's own white space is none.
TEST_F(ExcelHostSheet, TextOfCellsAndBoxesKeepsSoftLineBreaksRunsOfSpacesAndTabs) {
    // A text:s element is one space, or as many as its text:c says. White space written as plain
    // characters collapses to one space and is dropped at the ends of a paragraph, so the last
    // paragraph reads "markup white space".
    const Obj sheet = OpenSheet(
        Row("<table:table-cell office:value-type=\"string\"><text:p>Total <text:s/>due<text:tab/>now</text:p>"
            "</table:table-cell>"),
        "<draw:frame draw:name=\"Address\" svg:x=\"0pt\" svg:y=\"0pt\" svg:width=\"99pt\" svg:height=\"99pt\">"
        "<draw:text-box><text:p text:style-name=\"P1\">To: <text:s/>[[Name]]<text:line-break/>[[Street]]</text:p>"
        "<text:p text:style-name=\"P2\">Ref:<text:tab/>[[Ref]]<text:s text:c=\"2\"/></text:p>"
        "<text:p>\n   markup   <text:span>white</text:span>\n   space\n</text:p></draw:text-box></draw:frame>");
    EXPECT_EQ("Total  due\tnow", Cell(sheet, "A1").Call(kValue).ToString());
    const Obj box = sheet.Object(kTextBoxes, {CVariant(1L)});
    // A line break element and the end of a paragraph both read as a newline, so three paragraphs
    // give four lines.
    EXPECT_EQ("To:  [[Name]]\n[[Street]]\nRef:\t[[Ref]]  \nmarkup white space", box.Call(kText).ToString());

    // Filled as the driver fills it: a line of its own left out.
    box.Put(kText, CVariant(std::string("To:  Ann\nHigh Street\nRef:\t42")));
    const Obj again = Reopened();
    EXPECT_EQ("To:  Ann\nHigh Street\nRef:\t42", again.Object(kTextBoxes, {CVariant(1L)}).Call(kText).ToString());
    const std::string saved = SavedText();
    EXPECT_NE(std::string::npos,
              saved.find("<text:p text:style-name=\"P1\">To: <text:s/>Ann<text:line-break/>High Street</text:p>"))
        << saved;
    EXPECT_NE(std::string::npos, saved.find("<text:p text:style-name=\"P2\">Ref:<text:tab/>42</text:p>")) << saved;
}

// Put, saved and read back: the same text, and in the file the markup that
// any reader of the format reads as that text.
TEST_F(ExcelHostSheet, TextPutIntoCellsAndBoxesComesBackFromTheFileAsPut) {
    // The first space of a run inside a paragraph is written as it is and the others as text:s. At
    // the start or end of a paragraph, or after a tab, a plain space would be lost on reading, so
    // there even a single one becomes an element: "a \nb" ends its first paragraph with text:s.
    const struct {
        const char* text;
        const char* markup;  // of the cell's paragraph; null: not checked
    } cases[] = {
        {"a  b", "<text:p>a <text:s/>b</text:p>"},
        {"  lead", "<text:p><text:s text:c=\"2\"/>lead</text:p>"},
        {"trail  ", "<text:p>trail<text:s text:c=\"2\"/></text:p>"},
        {"tab\there", "<text:p>tab<text:tab/>here</text:p>"},
        {"x \t y", "<text:p>x <text:tab/><text:s/>y</text:p>"},
        {"  ", "<text:p><text:s text:c=\"2\"/></text:p>"},
        {"\t", nullptr},
        {"two\nlines", "<text:p>two</text:p><text:p>lines</text:p>"},
        {"a \nb", "<text:p>a<text:s/></text:p><text:p>b</text:p>"},
        {"line\n\n  after a blank one", nullptr},
        {"&<>\"'", nullptr},
        {"one space", "<text:p>one space</text:p>"},
    };
    std::string boxes;
    // One empty box for each case, so that the same text goes through a cell and a box in one
    // file.
    for (size_t i = 0; i < std::size(cases); ++i) boxes += Box("Box " + std::to_string(i), "svg:x=\"0pt\"", "");
    Obj sheet = OpenSheet(Row(TextCell("a")), boxes);
    // Both helpers hold the sheet by reference. Once the sheet is replaced by the reopened one,
    // they read from the saved file and not from the closed book.
    auto cellOf = [&](size_t i) { return Cell(sheet, "B" + std::to_string(i + 1)); };
    auto boxOf = [&](size_t i) { return sheet.Object(kTextBoxes, {CVariant(static_cast<long>(i + 1))}); };
    for (size_t i = 0; i < std::size(cases); ++i) {
        cellOf(i).Put(kValue, CVariant(std::string(cases[i].text)));
        boxOf(i).Put(kText, CVariant(std::string(cases[i].text)));
    }
    sheet = Reopened();
    const std::string saved = SavedText();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(c.text, cellOf(i).Call(kValue).ToString()) << "cell " << i;
        EXPECT_EQ(c.text, boxOf(i).Call(kText).ToString()) << "box " << i;
        if (c.markup) EXPECT_NE(std::string::npos, saved.find(c.markup)) << c.markup;
    }
}

TEST_F(ExcelHostSheet, LengthsAreWrittenExactlyAsLengthsOfTheFormat) {
    Obj sheet = OpenSheet(Row(TextCell("a")),
                          Box("One", "svg:x=\"0pt\" svg:y=\"0pt\" svg:width=\"9pt\" svg:height=\"9pt\"", "box"));
    // Lengths are written as plain decimals with enough digits to read back as the same double:
    // 0.1 + 0.2 needs 0.30000000000000004, and 0.00001 must not turn into 1e-05, since a length in
    // the format has no exponent.
    const struct {
        DISPID member;
        const char* attribute;
        double points;
        const char* written;
    } cases[] = {
        {kLeft, "svg:x", 1234.56, "1234.56pt"},
        {kLeft, "svg:x", 20000, "20000pt"},
        {kTop, "svg:y", 0.1 + 0.2, "0.30000000000000004pt"},
        {kTop, "svg:y", 0.00001, "0.00001pt"},
        {kWidth, "svg:width", 123456789.125, "123456789.125pt"},
        {kHeight, "svg:height", 72.5, "72.5pt"},
    };
    for (const auto& c : cases) {
        sheet.Object(kTextBoxes, {CVariant(1L)}).Put(c.member, CVariant::FromDouble(c.points));
        // The rounds build on each other: each change is made to the file the last one saved. The
        // left edge therefore still has 20000 from the second case when the checks below read it.
        sheet = Reopened();
        // Compared exactly and not within a tolerance, as a lost last digit is what this test is
        // after.
        EXPECT_EQ(c.points, sheet.Object(kTextBoxes, {CVariant(1L)}).Call(c.member).ToDouble()) << c.written;
        EXPECT_NE(std::string::npos, SavedText().find(std::string(c.attribute) + "=\"" + c.written + "\""))
            << c.written;
    }
    // No length at all is refused, and the frame keeps its own.
    for (const double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        EXPECT_THROW(sheet.Object(kTextBoxes, {CVariant(1L)}).Put(kLeft, CVariant::FromDouble(bad)),
                     COleDispatchException);
    }
    // A negative width is refused as well, although it is a finite number.
    EXPECT_THROW(sheet.Object(kTextBoxes, {CVariant(1L)}).Put(kWidth, CVariant::FromDouble(-1)), COleDispatchException);
    EXPECT_EQ(20000, sheet.Object(kTextBoxes, {CVariant(1L)}).Call(kLeft).ToDouble());
}

TEST_F(ExcelHostSheet, BitmapsOfEitherHeaderComeInAtTheirNaturalSize) {
    // Either header must give 0.75 points to the pixel. The wide and low case, 400 x 3 pixels for
    // 300 x 2.25 points, would show width and height being swapped or misread.
    const struct {
        const char* kind;
        BitmapHeader header;
        int width, height;
        double points, pointsHigh;
    } cases[] = {
        {"Windows", BitmapHeader::Windows, 40, 20, 30, 15},
        {"OS/2", BitmapHeader::Os2, 40, 20, 30, 15},
        {"OS/2, wide and low", BitmapHeader::Os2, 400, 3, 300, 2.25},
    };
    const Obj pictures = OpenSheet(Row(TextCell("a"))).Object(kPictures);
    for (const auto& c : cases) {
        CTempFile picture("picture.bmp");
        WriteFileText(picture.Path(), BitmapFile(c.width, c.height, c.header));
        const Obj inserted = pictures.Object(kInsert, {CVariant(picture.Path()), CVariant(1L)});
        EXPECT_NEAR(c.points, inserted.Call(kWidth).ToDouble(), 0.01) << c.kind;
        EXPECT_NEAR(c.pointsHigh, inserted.Call(kHeight).ToDouble(), 0.01) << c.kind;
    }
}

// What a user types into a cell, with the decimal point and the thousands
// comma: plain numbers become numbers that show as typed; the rest stays
// text.
TEST_F(ExcelHostSheet, ValuePutTakesATextAsTypedInput) {
    // Set before the restart, so that the host starts with these separators and the results don't
    // depend on the settings of the machine. The object has to live as long as the test uses the
    // host.
    const CUserSeparators separators(".", ",");
    RestartHost();
    // The value counts only where number is true. For the other cases the cell must hold the typed
    // text itself, blanks at either end included.
    const struct {
        const char* typed;
        bool number;
        double value;
    } cases[] = {
        {"1234.56", true, 1234.56},
        {"-12", true, -12},
        {"+7", true, 7},
        {"0", true, 0},
        {"0.5", true, 0.5},
        {"1,250.00", true, 1250},
        {"1,234,567.5", true, 1234567.5},
        // Leading zeros, as in numbers of documents.
        {"007", false, 0},
        {"00.5", false, 0},
        // Thousands separators between groups of three only.
        {"1,25", false, 0},
        {"12,3456", false, 0},
        {",123", false, 0},
        {"1e5", false, 0},
        {"07/04/97", false, 0},
        {"2026-0142", false, 0},
        // More digits than a number holds.
        {"12345678901234567890", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"5.", false, 0},
        {".5", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {"1.2.3", false, 0},
    };
    Obj sheet = OpenSheet(Row(TextCell("a")));
    for (size_t i = 0; i < std::size(cases); ++i)
        Cell(sheet, "A" + std::to_string(i + 1)).Put(kValue, CVariant(std::string(cases[i].typed)));
    // As put, and as the file holds it.
    for (const bool reopened : {false, true}) {
        if (reopened) sheet = Reopened();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            const Obj cell = Cell(sheet, "A" + std::to_string(i + 1));
            const CVariant value = cell.Call(kValue);
            EXPECT_EQ(c.number ? VT_R8 : VT_BSTR, value.Type()) << "[" << c.typed << "] reopened " << reopened;
            if (c.number)
                EXPECT_EQ(c.value, value.ToDouble()) << c.typed;
            else if (value.Type() == VT_BSTR)
                EXPECT_EQ(c.typed, value.ToString());
            // Found by what it shows, as a whole.
            if (!*c.typed) continue;
            // The search starts after the cell itself, so it reaches that cell last, and the
            // fourth argument asks for the whole content. Were parts enough, looking for "-" would
            // stop at "-12" or "2026-0142" before it came round.
            const CVariant missing = CVariant::Missing();
            const Obj found = sheet.Object(kUsedRange).Object(
                kFind, {CVariant(std::string(c.typed)), cell.AsVariant(), missing, CVariant(1L)});
            EXPECT_EQ(At(cell), found.IsNothing() ? "nothing" : At(found)) << c.typed;
        }
    }
    // The file holds both sides of the number: the plain value 1250 for calculation and the text
    // as typed for display.
    const std::string markup = "office:value-type=\"float\" office:value=\"1250\"><text:p>1,250.00</text:p>";
    EXPECT_NE(std::string::npos, SavedText().find(markup)) << SavedText();
}

// The separators are the user's: with a decimal comma and a thousands
// point, "1.234,5" is a number and "1,234.5" is text.
TEST_F(ExcelHostSheet, ValuePutReadsNumbersWithTheUsersSeparators) {
    const CUserSeparators separators(",", ".");
    RestartHost();
    const Obj sheet = OpenSheet(Row(TextCell("a")));
    // "3.75" is text here because the point separates thousands and two digits are no group of
    // three. "1,234.5" has the two separators in the wrong order.
    const struct {
        const char* typed;
        bool number;
        double value;
    } cases[] = {{"1.234,5", true, 1234.5}, {"3,75", true, 3.75}, {"-0,5", true, -0.5},
                 {"1,234.5", false, 0},     {"3.75", false, 0}};
    for (const auto& c : cases) {
        // The same cell takes every case in turn, so each put also has to replace the type the
        // last one left.
        const Obj cell = Cell(sheet, "B2");
        cell.Put(kValue, CVariant(std::string(c.typed)));
        const CVariant value = cell.Call(kValue);
        ASSERT_EQ(c.number ? VT_R8 : VT_BSTR, value.Type()) << c.typed;
        if (c.number) EXPECT_EQ(c.value, value.ToDouble()) << c.typed;
    }
}

// Pictures come in where the user works: at the active cell, which Select
// and Activate set, by dispatch id or by name.
TEST_F(ExcelHostSheet, PicturesComeInAtTheActiveCell) {
    CTempFile picture("logo.bmp");
    WriteFileText(picture.Path(), BitmapFile(8, 8));
    // Rows 1 and 2 are both half an inch high, but the second is hidden. Rows 3 to 5 have no style
    // and so take the default height.
    std::string file = fods::File(
        "<table:table-row table:style-name=\"tall\">" + TextCell("a") + "</table:table-row>" +
            "<table:table-row table:style-name=\"tall\" table:visibility=\"collapse\">" + TextCell("hidden") +
            "</table:table-row>" + Row(TextCell("b"), 2) + Row(TextCell("c")),
        "");
    const std::string columns = "<table:table-column table:style-name=\"wide\"/>"
                                "<table:table-column table:style-name=\"narrow\" table:number-columns-repeated=\"2\"/>"
                                "<table:table-column/>";
    // Replaces the one column declaration of the standard file with A at 1in, B and C at 2cm and D
    // without a style. E is not declared at all. If the searched text were not in the file,
    // replace would throw.
    file.replace(file.find("<table:table-column table:number-columns-repeated=\"1024\"/>"),
                 std::string("<table:table-column table:number-columns-repeated=\"1024\"/>").size(), columns);
    file.replace(file.find("<office:automatic-styles/>"), std::string("<office:automatic-styles/>").size(),
                 "<office:automatic-styles>"
                 "<style:style style:name=\"wide\" style:family=\"table-column\"><style:table-column-properties "
                 "style:column-width=\"1in\"/></style:style>"
                 "<style:style style:name=\"narrow\" style:family=\"table-column\"><style:table-column-properties "
                 "style:column-width=\"2cm\"/></style:style>"
                 "<style:style style:name=\"tall\" style:family=\"table-row\"><style:table-row-properties "
                 "style:row-height=\"0.5in\"/></style:style></office:automatic-styles>");
    WriteFileText(m_file.Path(), file);
    m_book = m_app.Object(kWorkbooks).Object(kOpen, {CVariant(m_file.Path())});
    const Obj sheet = m_book.Object(kActiveSheet);
    // Sizes in points: 2cm is 72 / 2.54 * 2, about 56.69. The other two are what the host must use
    // for columns and rows that have no size of their own.
    const double narrow = 72 / 2.54 * 2, plainColumn = 64.008, plainRow = 12.816;
    // Each place is the sum of the columns to the left and the visible rows above. For C4 that is
    // A and B, 72 + narrow, and rows 1 and 3, 36 + plainRow, as the hidden row 2 adds nothing. The
    // case without a cell has to stay first, because a selection lasts into the cases after it.
    const struct {
        const char* how;
        const char* cell;
        double left, top;
    } cases[] = {
        {"none yet: A1", nullptr, 0, 0},
        {"Select", "C4", 72 + narrow, 36 + plainRow},
        {"Activate", "B2", 72, 36},
        {"select", "E6", 72 + 2 * narrow + plainColumn, 36 + 3 * plainRow},
        {"ACTIVATE", "A1", 0, 0},
        {"Select by id", "D3", 72 + 2 * narrow, 36},
        {"Activate by id", "B5", 72, 36 + 2 * plainRow},
    };
    for (const auto& c : cases) {
        if (c.cell) {
            const Obj cell = Cell(sheet, c.cell);
            const std::string how(c.how);
            if (how == "Select by id")
                cell.Call(kSelect);
            else if (how == "Activate by id")
                cell.Call(kActivate);
            else
                cell.CallNamed(AfxWide(how).c_str());
        }
        const Obj inserted = sheet.Object(kPictures).Object(kInsert, {CVariant(picture.Path()), CVariant(1L)});
        EXPECT_NEAR(c.left, inserted.Call(kLeft).ToDouble(), 0.001) << c.how;
        EXPECT_NEAR(c.top, inserted.Call(kTop).ToDouble(), 0.001) << c.how;
    }
}

// Cells that move keep their elements, styles included; a cell that comes
// in takes the style of the cell above it, or to its left.
TEST_F(ExcelHostSheet, InsertMovesCellsWithTheirStylesAndNewOnesTakeTheStyleBefore) {
    // An empty text gives a cell that has a style and no content, which an insert has to move like
    // the others.
    auto styled = [](const char* style, const char* text) {
        return "<table:table-cell table:style-name=\"" + std::string(style) + "\"" +
               (*text ? " office:value-type=\"string\"><text:p>" + std::string(text) + "</text:p></table:table-cell>"
                      : std::string("/>"));
    };
    // The styles of the saved file's cells, in file order.
    auto styles = [](const std::string& text) {
        std::string found;
        const std::string cell = "<table:table-cell";
        for (size_t at = text.find(cell); at != std::string::npos; at = text.find(cell, at + 1)) {
            const size_t end = text.find('>', at);
            // The search can run past the end of the tag and find the style of a later element, or
            // nothing at all. Both give a position beyond the end, so a cell without a style is
            // skipped. The 18 added below is the length of the searched text.
            const size_t style = text.find("table:style-name=\"", at);
            if (style > end) continue;
            found += text.substr(style + 18, text.find('"', style + 18) - style - 18) + " ";
        }
        return found;
    };
    Obj sheet = OpenSheet(Row(styled("s1", "one")) + Row(styled("s2", "two")) + Row(styled("s3", "three")) +
                          Row(styled("s4", "")) + Row(EmptyCells(1)));
    Cell(sheet, "A2").Call(kInsert, {CVariant(-4121L)});
    sheet = Reopened();
    // The new A2 takes s1 from the cell above, and s2 to s4 each move down one row, the empty cell
    // with s4 included.
    EXPECT_EQ("s1 s1 s2 s3 s4 ", styles(SavedText()));
    EXPECT_EQ("two", Cell(sheet, "A3").Call(kValue).ToString());
    // Closed here because the second half writes the input file anew and saves to the same path
    // this book was opened from.
    m_book.CallNamed(L"Close", {CVariant::FromBool(false)});

    sheet = OpenSheet(Row(styled("t1", "one") + styled("t2", "two") + styled("t3", "") + EmptyCells(2)));
    Cell(sheet, "B1").Call(kInsert, {CVariant(-4161L)});
    sheet = Reopened();
    // Shifted to the right, the new B1 takes t1 from the cell at its left. The empty cell with t3
    // moves to D1, where it takes the place of an unstyled one.
    EXPECT_EQ("t1 t1 t2 t3 ", styles(SavedText()));
    EXPECT_EQ("two", Cell(sheet, "C1").Call(kValue).ToString());
}

}  // namespace
}  // namespace excelhost_test
