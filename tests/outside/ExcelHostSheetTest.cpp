// The spreadsheet host's sheets: cells read from real files, A1 ranges,
// the search the drivers rely on, values, insertion, text boxes, pictures.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "tests/outside/ExcelHostTest.h"
#include "tests/support/Fods.h"
#include "tests/support/TestFiles.h"

namespace excelhost_test {
namespace {

using fods::EmptyCells;
using fods::Row;
using fods::TextCell;

std::string Box(const std::string& name, const std::string& geometry, const std::string& text) {
    return fods::TextBox("draw:name=\"" + name + "\" " + geometry, text);
}

// A small 96-dpi bitmap of the given size in pixels.
std::string Bitmap(int width, int height) {
    const int stride = (width * 3 + 3) & ~3;
    std::string b(54 + stride * height, '\0');
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<uint32_t>(b.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(38, 3780, 4);  // 96 per inch
    put(42, 3780, 4);
    return b;
}

class ExcelHostSheet : public ExcelHostTest {
protected:
    // The active sheet of the file opened in the host.
    Obj OpenSheet(const std::string& rows, const std::string& shapes = "") {
        WriteFileText(m_file.Path(), fods::File(rows, shapes));
        m_book = m_app.Object(kWorkbooks).Object(kOpen, {CVariant(m_file.Path())});
        return m_book.Object(kActiveSheet);
    }
    static Obj Cell(const Obj& sheet, const std::string& a1) {
        return sheet.Object(kRange, {CVariant(a1), CVariant(a1)});
    }
    static std::string At(const Obj& range) {
        return std::to_string(range.Call(kRow).ToLong()) + "," + std::to_string(range.Call(kColumn).ToLong());
    }
    // The cells Find and FindNext return, as the drivers walk them, until
    // the first comes round again or nothing is found.
    static std::vector<std::string> Walk(const Obj& used, const std::vector<CVariant>& findArgs) {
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

    CTempFile m_file{"sheet.fods"};
    Obj m_book;
};

std::vector<CVariant> TagSearch() {
    const CVariant missing = CVariant::Missing();
    return {CVariant(std::string("[[*]]")), missing, missing, missing, CVariant(short(1)), CVariant(1L), missing,
            missing};
}

TEST_F(ExcelHostSheet, ReadsRepeatedRowsAndColumnsAndNumbers) {
    const Obj sheet = OpenSheet(Row(TextCell("x", 2) + EmptyCells(3) +
                                    "<table:table-cell office:value-type=\"float\" office:value=\"2.5\"><text:p>2.5</text:p>"
                                    "</table:table-cell>",
                                    3) +
                                Row(EmptyCells(1024), 1048000));
    const Obj used = sheet.Object(kUsedRange);
    EXPECT_EQ("1,1", At(used));
    for (const char* a1 : {"A1", "B1", "A3", "B3"}) EXPECT_EQ("x", Cell(sheet, a1).Call(kValue).ToString()) << a1;
    EXPECT_EQ(VT_EMPTY, Cell(sheet, "C2").Call(kValue).Type());
    EXPECT_EQ(VT_EMPTY, Cell(sheet, "A4").Call(kValue).Type());
    const CVariant number = Cell(sheet, "F3").Call(kValue);
    EXPECT_EQ(VT_R8, number.Type());
    EXPECT_DOUBLE_EQ(2.5, number.ToDouble());
}

TEST_F(ExcelHostSheet, AddressesColumnsWellPastIV) {
    const Obj sheet = OpenSheet(Row(TextCell("a")));
    const struct {
        const char* a1;
        long row, col;
    } cases[] = {{"Z1", 1, 26}, {"AZ2", 2, 52}, {"IV3", 3, 256}, {"IZ7", 7, 260}, {"$XFD$1048576", 1048576, 16384}};
    for (const auto& c : cases) {
        const Obj cell = Cell(sheet, c.a1);
        EXPECT_EQ(c.row, cell.Call(kRow).ToLong()) << c.a1;
        EXPECT_EQ(c.col, cell.Call(kColumn).ToLong()) << c.a1;
        cell.Put(kValue, CVariant(std::string(c.a1)));
    }
    EXPECT_EQ("IZ7", Cell(sheet, "iz7").Call(kValue).ToString());
    EXPECT_EQ("$IZ$7", Cell(sheet, "IZ7").CallNamed(L"Address").ToString());
    EXPECT_EQ("$A$1:$AZ$2", sheet.Object(kRange, {CVariant(std::string("AZ2")), CVariant(std::string("A1"))})
                                .CallNamed(L"Address")
                                .ToString());
    EXPECT_EQ("Sheet1", sheet.CallNamed(L"Name").ToString());
    EXPECT_EQ(VT_EMPTY, Cell(sheet, "IY7").Call(kValue).Type());
}

TEST_F(ExcelHostSheet, FindMatchesPartOfATextWithWildcardsIgnoringCase) {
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
        const Obj sheet = OpenSheet(Row(EmptyCells(2) + TextCell(c.text)));
        const Obj found = sheet.Object(kUsedRange).Object(kFind, {CVariant(std::string(c.what))});
        EXPECT_EQ(c.found, !found.IsNothing()) << c.what << " in " << c.text;
        if (!found.IsNothing()) {
            EXPECT_EQ("1,3", At(found));
        }
        m_book.CallNamed(L"Close", {CVariant::FromBool(false)});
    }
}

TEST_F(ExcelHostSheet, FindGoesByRowsAndFindsTheUpperLeftCellLast) {
    const Obj sheet = OpenSheet(Row(TextCell("[[a]]") + TextCell("no") + TextCell("[[b]]")) +
                                Row(TextCell("[[c]]")) + Row(EmptyCells(1) + TextCell("[[d]]")));
    const Obj used = sheet.Object(kUsedRange);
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
    EXPECT_EQ("2,2", At(used.Object(kFindNext, {first.AsVariant()})));
}

TEST_F(ExcelHostSheet, FindNextSearchesWhatTheCellsHoldNow) {
    const Obj sheet = OpenSheet(Row(TextCell("[[a]]") + TextCell("[[b]]")));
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
    a1.Put(kValue, CVariant(std::string("007")));
    EXPECT_EQ(VT_BSTR, a1.Call(kValue).Type());
    EXPECT_EQ("007", a1.Call(kValue).ToString());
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
    Cell(sheet, "B2").Call(kInsert, {CVariant(-4121L)});
    EXPECT_EQ("B1", Cell(sheet, "B1").Call(kValue).ToString());
    EXPECT_EQ(VT_EMPTY, Cell(sheet, "B2").Call(kValue).Type());
    EXPECT_EQ("B2", Cell(sheet, "B3").Call(kValue).ToString());
    EXPECT_EQ("B3", Cell(sheet, "B4").Call(kValue).ToString());
    EXPECT_EQ("C2", Cell(sheet, "C2").Call(kValue).ToString());
    Cell(sheet, "A1").Call(kInsert, {CVariant(-4161L)});
    EXPECT_EQ(VT_EMPTY, Cell(sheet, "A1").Call(kValue).Type());
    EXPECT_EQ("A1", Cell(sheet, "B1").Call(kValue).ToString());
    EXPECT_EQ("C1", Cell(sheet, "D1").Call(kValue).ToString());
    EXPECT_EQ("A2", Cell(sheet, "A2").Call(kValue).ToString());
}

TEST_F(ExcelHostSheet, TextBoxesGiveTheirLinesPlaceAndSizeAndGoWhenDeleted) {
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
    one.Call(kDelete);
    EXPECT_EQ(1, sheet.Object(kTextBoxes).Call(kCount).ToLong());
    EXPECT_EQ("second", sheet.Object(kTextBoxes, {CVariant(1L)}).Call(kText).ToString());
}

TEST_F(ExcelHostSheet, PicturesComeInAtTheirNaturalSizeWithABorderThatCanGo) {
    CTempFile picture("logo.bmp");
    WriteFileText(picture.Path(), Bitmap(40, 20));
    const Obj sheet = OpenSheet(Row(TextCell("a")));
    const Obj pictures = sheet.Object(kPictures);
    const Obj inserted = pictures.Object(kInsert, {CVariant(picture.Path()), CVariant(1L)});
    ASSERT_FALSE(inserted.IsNothing());
    EXPECT_NEAR(30, inserted.Call(kWidth).ToDouble(), 0.01);
    EXPECT_NEAR(15, inserted.Call(kHeight).ToDouble(), 0.01);
    inserted.Put(kLeft, CVariant::FromDouble(100));
    inserted.Put(kTop, CVariant::FromDouble(50));
    inserted.Put(kWidth, CVariant::FromDouble(60));
    EXPECT_NEAR(100, inserted.Call(kLeft).ToDouble(), 0.01);
    EXPECT_NEAR(60, inserted.Call(kWidth).ToDouble(), 0.01);
    const Obj border = inserted.Object(kBorder);
    EXPECT_EQ(1, border.Call(kLineStyle).ToLong());
    border.Put(kLineStyle, CVariant(-4142L));
    EXPECT_EQ(-4142, border.Call(kLineStyle).ToLong());
    EXPECT_EQ(1, sheet.Object(kPictures).Call(kCount).ToLong());
}

TEST_F(ExcelHostSheet, PictureInsertRefusesUnreadableFilesAndConverterMinusOne) {
    CTempFile picture("logo.bmp");
    WriteFileText(picture.Path(), Bitmap(4, 4));
    CTempFile notPicture("notes.bmp");
    WriteFileText(notPicture.Path(), "not a picture");
    const Obj pictures = OpenSheet(Row(TextCell("a"))).Object(kPictures);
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

}  // namespace
}  // namespace excelhost_test
