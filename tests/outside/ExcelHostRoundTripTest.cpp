// A template that another spreadsheet program made (fixtures/, made by
// fixtures/make_template.sh): the host reads what it holds, saves it
// unchanged, and fills it as the driver does. ExcelHostRoundTripTest.sh
// then compares the saved files' trees with the template's, with a parser
// of its own: unchanged, they are equal; filled, they differ only where the
// fill wrote.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "tests/outside/ExcelHostTest.h"
#include "tests/support/TestFiles.h"

namespace excelhost_test {
namespace {

std::string A1(long row, long column) {
    std::string letters;
    for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), char('A' + (column - 1) % 26));
    return letters + std::to_string(row);
}

// A path of this machine as the Windows programs see it.
std::string WindowsPath(const std::string& path) {
    std::string windows = "Z:" + path;
    for (char& c : windows) {
        if (c == '/') c = '\\';
    }
    return windows;
}

std::string Template() { return std::string(PENWELL_SOURCE_DIR) + "\\tests\\outside\\fixtures\\invoice-template.fods"; }

// Where the comparing script reads the saved files, when it runs this test.
std::string SaveFolder(const CTempFile& temporary) {
    const char* folder = std::getenv("EXCELHOST_SAVE_DIR");
    return folder ? WindowsPath(folder) : temporary.Folder();
}

// The answers of the fill: each tag cell's, a list's values down from it.
const std::map<std::string, std::vector<std::string>> kAnswers = {
    {"[[SL,Invoice_No,5]]", {"2026-0142"}},
    {"[[DT]]", {"07/04/97"}},
    {"[[Company]]", {"Babbage & Sons"}},
    {"[[Col:Items,i]]", {"Analytical engine", "Punched cards", "Brass gears"}},
    {"[[SL,Quantity,5]]", {"3"}},
    {"[[SL,Price,5]]", {"1,250.00"}},
};
const char kAddress[] = "To:  [[Name]]\n[[Street]]\nRef:\t[[SL,Reference,5]]";
const char kAddressFilled[] = "To:  Ann Lovelace\nHigh Street\nRef:\t42";

class ExcelHostRoundTrip : public ExcelHostTest {
protected:
    Obj Cell(const Obj& sheet, const std::string& a1) const { return sheet.Object(kRange, {CVariant(a1)}); }

    CTempFile m_folder{"touched.txt"};
    const std::string m_out = SaveFolder(m_folder);
};

TEST_F(ExcelHostRoundTrip, ReadsTheTemplateAndSavesItUnchanged) {
    const Obj book = m_app.Object(kWorkbooks).Object(kAdd, {CVariant(Template())});
    const Obj sheet = book.Object(kActiveSheet);
    const struct {
        const char* cell;
        const char* text;
    } cells[] = {{"A1", "INVOICE"},      {"B3", "[[SL,Invoice_No,5]]"}, {"A4", "Office use only"},
                 {"B5", "[[Company]]"}, {"B7", "Description"},         {"D12", "Tax  rate"},
                 {"D13", "Total  due"}, {"E8", "#VALUE!"}};
    for (const auto& c : cells) EXPECT_EQ(c.text, Text(Cell(sheet, c.cell).Call(kValue))) << c.cell;
    const CVariant rate = Cell(sheet, "E12").Call(kValue);
    EXPECT_EQ(VT_R8, rate.Type());
    EXPECT_EQ(0.2, rate.ToDouble());
    ASSERT_EQ(2, sheet.Object(kTextBoxes).Call(kCount).ToLong());
    EXPECT_EQ(kAddress, sheet.Object(kTextBoxes, {CVariant(1L)}).Call(kText).ToString());
    EXPECT_EQ("[[My:GraphicLogo]]", sheet.Object(kTextBoxes, {CVariant(2L)}).Call(kText).ToString());
    EXPECT_NEAR(0.3937 * 72, sheet.Object(kTextBoxes, {CVariant(1L)}).Call(kLeft).ToDouble(), 0.001);
    book.CallNamed(L"SaveAs", {CVariant(m_out + "\\unchanged.fods")});
}

TEST_F(ExcelHostRoundTrip, FillsTheTemplateWhereItsTagsAre) {
    // "1,250.00" is a number where the decimal separator is the point.
    const CUserSeparators separators(".", ",");
    RestartHost();
    const std::string picture = m_out + "\\logo.bmp";
    WriteFileText(picture, BitmapFile(40, 20));
    const Obj book = m_app.Object(kWorkbooks).Object(kAdd, {CVariant(Template())});
    const Obj sheet = book.Object(kActiveSheet);
    // The tag cells, found as the driver finds them.
    const Obj used = sheet.Object(kUsedRange);
    std::vector<std::pair<long, long>> tags;
    for (Obj cell = used.Object(kFind, {CVariant(std::string("[[*]]"))}); !cell.IsNothing();
         cell = used.Object(kFindNext, {cell.AsVariant()})) {
        const std::pair<long, long> at{cell.Call(kRow).ToLong(), cell.Call(kColumn).ToLong()};
        if (!tags.empty() && at == tags.front()) break;
        tags.push_back(at);
    }
    ASSERT_EQ(kAnswers.size(), tags.size());
    std::string touched;
    for (const auto& tag : tags) {
        const std::string text = Cell(sheet, A1(tag.first, tag.second)).Call(kValue).ToString();
        const auto answer = kAnswers.find(text);
        ASSERT_NE(kAnswers.end(), answer) << text;
        for (size_t i = 0; i < answer->second.size(); ++i) {
            const std::string a1 = A1(tag.first + static_cast<long>(i), tag.second);
            Cell(sheet, a1).Put(kValue, CVariant(answer->second[i]));
            touched += a1 + "\n";
        }
    }
    WriteFileText(m_out + "\\touched.txt", touched);
    const Obj address = sheet.Object(kTextBoxes, {CVariant(1L)});
    EXPECT_EQ(kAddress, address.Call(kText).ToString());
    address.Put(kText, CVariant(std::string(kAddressFilled)));
    // The logo goes where its box was.
    const Obj logo = sheet.Object(kTextBoxes, {CVariant(2L)});
    const Obj image = sheet.Object(kPictures).Object(kInsert, {CVariant(picture), CVariant(1L)});
    image.Put(kLeft, logo.Call(kLeft));
    image.Put(kTop, logo.Call(kTop));
    image.Object(kBorder).Put(kLineStyle, CVariant(-4142L));
    logo.Call(kDelete);
    const std::string filled = m_out + "\\filled.fods";
    book.CallNamed(L"SaveAs", {CVariant(filled)});

    // What the saved file gives back.
    const Obj again = m_app.Object(kWorkbooks).Object(kOpen, {CVariant(filled)}).Object(kActiveSheet);
    const struct {
        const char* cell;
        VARTYPE type;
        const char* text;
    } cells[] = {{"B3", VT_BSTR, "2026-0142"}, {"D3", VT_BSTR, "07/04/97"},  {"B5", VT_BSTR, "Babbage & Sons"},
                 {"B10", VT_BSTR, "Brass gears"}, {"C8", VT_R8, "3"},       {"D8", VT_R8, "1250"},
                 {"A4", VT_BSTR, "Office use only"}};
    for (const auto& c : cells) {
        const CVariant value = Cell(again, c.cell).Call(kValue);
        EXPECT_EQ(c.type, value.Type()) << c.cell;
        EXPECT_EQ(c.text, Text(value)) << c.cell;
    }
    ASSERT_EQ(1, again.Object(kTextBoxes).Call(kCount).ToLong());
    EXPECT_EQ(kAddressFilled, again.Object(kTextBoxes, {CVariant(1L)}).Call(kText).ToString());
    ASSERT_EQ(1, again.Object(kPictures).Call(kCount).ToLong());
    EXPECT_NEAR(4.7244 * 72, again.Object(kPictures, {CVariant(1L)}).Call(kLeft).ToDouble(), 0.001);
}

}  // namespace
}  // namespace excelhost_test
