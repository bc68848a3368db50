// What the spreadsheet host saves: its changes in the file's own format,
// and everything it did not read kept as it was. ExcelHostXPathTest.sh
// reads the same saved file back with a parser of its own.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <string>
#include "tests/outside/ExcelHostTest.h"
#include "tests/support/Fods.h"
#include "tests/support/TestFiles.h"

namespace excelhost_test {
namespace {

// A first row with styles, a note and a number; three empty rows; a list tag.
std::string Rows() {
    // Row 1 holds A1 and B1, rows 2 to 4 are the three empty ones, so the list tag falls in A5.
    // The 1023 empty cells after it are one repeated run, B5 to AMJ5, which the test later writes
    // into at two places.
    return "<table:table-row table:style-name=\"ro1\">"
           "<table:table-cell table:style-name=\"ce1\" office:value-type=\"string\"><text:p>[[Company]]</text:p>"
           "<office:annotation><text:p>a note</text:p></office:annotation></table:table-cell>"
           "<table:table-cell office:value-type=\"float\" office:value=\"12.5\"><text:p>12.5</text:p>"
           "</table:table-cell></table:table-row>" +
           fods::Row(fods::EmptyCells(1024), 3) + fods::Row(fods::TextCell("[[Col:Items]]") + fods::EmptyCells(1023));
}

// Box 1 gets filled and Box 2 deleted. Box 2 stands 4 in from the left and 1 in from the top,
// which in points is 288 and 72, the place the test then gives its picture.
std::string Shapes() {
    return fods::TextBox("draw:name=\"Box 1\" svg:x=\"1in\" svg:y=\"1in\" svg:width=\"2in\" svg:height=\"1in\"",
                         "[[Name]]\n[[Street]]") +
           fods::TextBox("draw:name=\"Box 2\" svg:x=\"4in\" svg:y=\"1in\" svg:width=\"1in\" svg:height=\"1in\"",
                         "[[GR,1]]");
}

// A 2 x 2, 96-dpi bitmap.
std::string Bitmap() {
    // The whole file is 54 + 16 = 70 bytes, and the header array repeats both 54 and 70, so a
    // change of size has to be made in each place.
    std::string b(54 + 16, '\0');
    const unsigned char header[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                                    1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0};
    // The array is shorter than the 54 bytes before the pixels. What it does not cover keeps the
    // zeros the string was built with.
    b.replace(0, sizeof header, reinterpret_cast<const char*>(header), sizeof header);
    // The pixel bytes differ from each other, running from 0x40 + 54 = 0x76 up to 0x40 + 69 =
    // 0x85. The cast is needed because the last ones do not fit a signed char.
    for (size_t i = 54; i < b.size(); ++i) b[i] = static_cast<char>(0x40 + i);
    return b;
}

// Where the independent reader expects the files, when it runs this test.
std::string SaveFolder() {
    // An unset variable gives null, which must not reach the string's constructor. The empty
    // result tells the test to save in its own temporary folder; otherwise the path from the
    // environment is put on drive Z:.
    const char* folder = std::getenv("EXCELHOST_SAVE_DIR");
    return folder ? std::string("Z:") + folder : std::string();
}

using ExcelHostFile = ExcelHostTest;

// Fills a template through automation calls, saves it under another name, and checks the result
// twice: first as plain text, then by opening it again. The text checks come first because they do
// not depend on the host's reader agreeing with its own writer.
TEST_F(ExcelHostFile, SavesItsChangesAndKeepsWhatItDoesNotRead) {
    CTempFile folder("template.fods");
    const std::string out = SaveFolder().empty() ? folder.Folder() : SaveFolder();
    // The picture lies beside the saved file, so both are in the folder the independent reader
    // looks in.
    const std::string picture = out + "\\excelhost-saved.bmp";
    const std::string saved = out + "\\excelhost-saved.fods";
    WriteFileText(picture, Bitmap());
    std::string file = fods::File(Rows(), Shapes(), fods::Kind::Template);
    // Adds an element of a namespace made up for this test, which must come out of the save again.
    // The find has to succeed: with npos as the position, insert throws.
    file.insert(file.find("<office:automatic-styles/>"),
                "<office:meta><keep:me xmlns:keep=\"urn:example:keep\">kept</keep:me></office:meta>");
    WriteFileText(folder.Path(), file);
    {
        // Add with a path makes a new workbook from the template instead of opening the template
        // itself. That is why the saved file is expected to be of the plain spreadsheet kind.
        const Obj book = m_app.Object(kWorkbooks).Object(kAdd, {CVariant(folder.Path())});
        const Obj sheet = book.Object(kActiveSheet);
        // The characters &, < and > have a meaning in XML, so this text returns unchanged only if
        // the save escapes them and the open undoes that.
        sheet.Object(kRange, {CVariant(std::string("A1")), CVariant(std::string("A1"))})
            .Put(kValue, CVariant(std::string("Tallmark & Sons <Ltd>")));
        // IZ is column 9 * 26 + 26 = 260, inside the run of empty cells. With B5 written as well,
        // the run must split into B5, 257 empty cells (C5 to IY5), IZ5 and 764 empty cells (JA5 to
        // AMJ5), together the same 1023.
        sheet.Object(kRange, {CVariant(std::string("IZ5")), CVariant(std::string("IZ5"))})
            .Put(kValue, CVariant(std::string("in IZ")));
        sheet.Object(kRange, {CVariant(std::string("B5")), CVariant(std::string("B5"))}).Put(kValue, CVariant(7L));
        sheet.Object(kTextBoxes, {CVariant(1L)}).Put(kText, CVariant(std::string("Ann Smith\n1 High Street")));
        const Obj image = sheet.Object(kPictures).Object(kInsert, {CVariant(picture), CVariant(1L)});
        image.Put(kLeft, CVariant::FromDouble(288));
        image.Put(kTop, CVariant::FromDouble(72));
        image.Object(kBorder).Put(kLineStyle, CVariant(-4142L));
        // The second box goes after the first is filled, so index 1 still means Box 1 here and
        // after reading back.
        sheet.Object(kTextBoxes, {CVariant(2L)}).Call(kDelete);
        // The changes above must have marked the book as unsaved. SaveAs clears that mark and also
        // gives the book the name of the new file.
        EXPECT_FALSE(book.Call(kSaved).ToBool());
        book.CallNamed(L"SaveAs", {CVariant(saved)});
        EXPECT_TRUE(book.Call(kSaved).ToBool());
        EXPECT_EQ("excelhost-saved.fods", book.CallNamed(L"Name").ToString());
        book.CallNamed(L"Close", {CVariant::FromBool(false)});
    }
    const std::string text = ReadFileText(saved);
    EXPECT_NE(std::string::npos, text.find("kept</keep:me>"));
    EXPECT_NE(std::string::npos, text.find("a note"));
    EXPECT_NE(std::string::npos, text.find("table:style-name=\"ce1\""));
    // The closing quote makes this match only where the value ends in "spreadsheet". Together with
    // the next check it shows that the template kind was replaced and not merely added to.
    EXPECT_NE(std::string::npos, text.find("spreadsheet\""));
    EXPECT_EQ(std::string::npos, text.find("spreadsheet-template"));

    // Read back by the host itself.
    const Obj sheet = m_app.Object(kWorkbooks).Object(kOpen, {CVariant(saved)}).Object(kActiveSheet);
    // Reads one cell as text, so that numbers and strings compare the same way: the 7 put in as a
    // long is expected back as "7".
    auto value = [&](const char* a1) {
        return Text(sheet.Object(kRange, {CVariant(std::string(a1)), CVariant(std::string(a1))}).Call(kValue));
    };
    EXPECT_EQ("Tallmark & Sons <Ltd>", value("A1"));
    EXPECT_EQ("12.5", value("B1"));
    EXPECT_EQ("[[Col:Items]]", value("A5"));
    EXPECT_EQ("7", value("B5"));
    EXPECT_EQ("in IZ", value("IZ5"));
    // The neighbour of IZ5 must still be empty. A split of the run that was off by one column
    // would show here.
    EXPECT_EQ("", value("IY5"));
    EXPECT_EQ(1, sheet.Object(kTextBoxes).Call(kCount).ToLong());
    EXPECT_EQ("Ann Smith\n1 High Street", sheet.Object(kTextBoxes, {CVariant(1L)}).Call(kText).ToString());
    const Obj image = sheet.Object(kPictures, {CVariant(1L)});
    EXPECT_NEAR(288, image.Call(kLeft).ToDouble(), 0.01);
    // The width was never set, so it comes from the bitmap: 2 pixels at 96 dpi are 2 / 96 in,
    // times 72 points to the inch, 1.5 points.
    EXPECT_NEAR(1.5, image.Call(kWidth).ToDouble(), 0.01);
    EXPECT_EQ(-4142, image.Object(kBorder).Call(kLineStyle).ToLong());
}

// Header rows with a merged heading, an empty row of a style of its own, a
// hidden row, a group of styled empty rows, the rest of the sheet.
std::string KeptRows() {
    // The heading is row 1, the gap row 2, the hidden row 3, and the group covers rows 4 to 7 as
    // one repeated row. B5 is thus the second row of the group and the second cell of a repeated
    // pair.
    return "<table:table-header-rows><table:table-row table:style-name=\"head\">"
           "<table:table-cell table:style-name=\"ce1\" office:value-type=\"string\" table:number-columns-spanned=\"2\""
           " table:number-rows-spanned=\"1\"><text:p>[[Title]]</text:p></table:table-cell>"
           "<table:covered-table-cell table:style-name=\"ce1\"/>"
           "<table:table-cell table:style-name=\"boxed\" table:number-columns-repeated=\"3\"/>"
           "</table:table-row></table:table-header-rows>"
           "<table:table-row table:style-name=\"gap\"><table:table-cell table:number-columns-repeated=\"5\"/>"
           "</table:table-row>"
           "<table:table-row table:visibility=\"collapse\"><table:table-cell office:value-type=\"string\">"
           "<text:p>hidden</text:p></table:table-cell></table:table-row>"
           "<table:table-row-group><table:table-row table:style-name=\"list\" table:number-rows-repeated=\"4\">"
           "<table:table-cell table:style-name=\"boxed\" table:number-columns-repeated=\"2\"/></table:table-row>"
           "</table:table-row-group>" +
           fods::Row(fods::EmptyCells(1024), 1048568);
}

// Changes just two cells, one merged heading and one cell inside a repeated row, and then compares
// the saved markup literally. Everything round those cells must keep its styles, repeats and
// nesting.
TEST_F(ExcelHostFile, KeepsEmptyCellStylesHiddenAndHeaderRowsGroupsAndMergedCells) {
    CTempFile folder("kept.fods");
    const std::string saved = folder.Folder() + "\\saved.fods";
    WriteFileText(folder.Path(), fods::File(KeptRows()));
    {
        const Obj book = m_app.Object(kWorkbooks).Object(kOpen, {CVariant(folder.Path())});
        const Obj sheet = book.Object(kActiveSheet);
        // Only the text of the merged cell changes. Its style, its span and the covered cell after
        // it are expected to stay.
        sheet.Object(kRange, {CVariant(std::string("A1"))}).Put(kValue, CVariant(std::string("Invoice")));
        // Forces the four repeated rows apart: row 4 alone, row 5 with the new text, rows 6 and 7
        // still as a repeat of two.
        sheet.Object(kRange, {CVariant(std::string("B5"))}).Put(kValue, CVariant(std::string("x")));
        book.CallNamed(L"SaveAs", {CVariant(saved)});
        book.CallNamed(L"Close", {CVariant::FromBool(false)});
    }
    // Namespace declarations are taken out first, since they would stand in the middle of the tags
    // compared below.
    const std::string text = WithoutNamespaceDeclarations(ReadFileText(saved));
    // Each entry must appear as one unbroken piece, so the order of attributes counts. In the
    // rewritten heading the value type is expected after the span attributes, though the input has
    // it before them. The last entry runs on into the closing tags, so no row may be added after
    // the final repeat.
    const char* const kept[] = {
        "<table:table-header-rows><table:table-row table:style-name=\"head\"><table:table-cell table:style-name=\"ce1\""
        " table:number-columns-spanned=\"2\" table:number-rows-spanned=\"1\" office:value-type=\"string\">"
        "<text:p>Invoice</text:p></table:table-cell><table:covered-table-cell table:style-name=\"ce1\"/>"
        "<table:table-cell table:style-name=\"boxed\" table:number-columns-repeated=\"3\"/>"
        "</table:table-row></table:table-header-rows>",
        "<table:table-row table:style-name=\"gap\"><table:table-cell table:number-columns-repeated=\"5\"/>"
        "</table:table-row>",
        "<table:table-row table:visibility=\"collapse\"><table:table-cell office:value-type=\"string\"><text:p>hidden"
        "</text:p></table:table-cell></table:table-row>",
        // The group's rows split round the one changed cell, all in the group.
        "<table:table-row-group><table:table-row table:style-name=\"list\"><table:table-cell table:style-name=\"boxed\""
        " table:number-columns-repeated=\"2\"/></table:table-row><table:table-row table:style-name=\"list\">"
        "<table:table-cell table:style-name=\"boxed\"/><table:table-cell table:style-name=\"boxed\""
        " office:value-type=\"string\"><text:p>x</text:p></table:table-cell></table:table-row>"
        "<table:table-row table:style-name=\"list\" table:number-rows-repeated=\"2\"><table:table-cell"
        " table:style-name=\"boxed\" table:number-columns-repeated=\"2\"/></table:table-row></table:table-row-group>",
        "<table:table-row table:number-rows-repeated=\"1048568\"><table:table-cell"
        " table:number-columns-repeated=\"1024\"/></table:table-row></table:table></office:spreadsheet>",
    };
    for (const char* markup : kept) EXPECT_NE(std::string::npos, text.find(markup)) << markup << "\nin\n" << text;
}

// The automation error of an open, or "opened" when there was none.
std::string OpenError(const Obj& books, const std::string& path) {
    // COleDispatchException derives from CException, so it has to be caught first; the other way
    // round, each refusal would be reported as not an automation error.
    try {
        books.Call(kOpen, {CVariant(path)});
    } catch (const COleDispatchException& e) {
        return e.m_strDescription;
    } catch (const CException& e) {
        return "not an automation error: " + e.GetErrorMessage();
    }
    // An open that succeeds returns a word holding neither the file's name nor a fault, so the
    // caller's checks fail and print it.
    return "opened";
}

// Where the first cell's text starts.
const char kCellText[] = "office:value-type=\"string\"><text:p>";

// Read anew on each call, so a caller may alter its copy freely.
std::string Invoice() { return ReadFileText(std::string(PENWELL_SOURCE_DIR) + "\\samples\\invoice.fods"); }

// The sample with its first match of a piece of markup replaced.
std::string InvoiceWith(const std::string& from, const std::string& to) {
    // When the markup is not in the sample, the file comes back unchanged. A case built on it then
    // opens without error and fails its test, which shows that sample and test have drifted apart.
    std::string file = Invoice();
    const size_t at = file.find(from);
    if (at != std::string::npos) file.replace(at, from.size(), to);
    return file;
}

// The file in UTF-16 with its byte order mark, as the DOM parser also reads it.
std::string Utf16(std::string file) {
    const std::string declared = "encoding=\"UTF-8\"";
    const size_t at = file.find(declared);
    if (at != std::string::npos) file.replace(at, declared.size(), "encoding=\"UTF-16\"");
    // UTF-8 never takes fewer bytes than UTF-16 takes code units, so the byte count is room
    // enough. The call returns the number of units written, and the outer resize cuts the string
    // down to that.
    std::wstring wide(file.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, file.data(), static_cast<int>(file.size()), &wide[0],
                                    static_cast<int>(wide.size())));
    std::string bytes = "\xFF\xFE";
    // Low byte first, to match the byte order mark FF FE: the letter A, 0x0041, becomes 41 00.
    for (const wchar_t c : wide) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
}

// Each case is a file the host must turn down quickly, naming the file and the fault, without
// changing the file or leaving a workbook open. One host serves all the cases, so a refusal that
// upset it would also show in those after it.
TEST_F(ExcelHostFile, RefusesFilesItCannotReadWithAnErrorNamingTheFileAndTheFault) {
    const std::string invoice = Invoice();
    // The sample up to, but without, the first row's end tag. The unclosed row case puts the
    // table's end tag straight after it.
    const std::string firstRow = invoice.substr(0, invoice.find("</table:table-row>"));
    const struct Case {
        const char* name;
        // A std::string and not a char pointer, because the UTF-16 case contains zero bytes.
        std::string file;
        const char* fault;  // what the description says is wrong
    } cases[] = {
        {"empty file", "", "empty"},
        {"not XML", "just some text", "not XML"},
        {"truncated", invoice.substr(0, invoice.size() / 2), "ends inside"},
        {"truncated in UTF-16", Utf16(invoice.substr(0, invoice.size() / 2)), "ends inside"},
        {"unclosed row", firstRow + "</table:table></office:spreadsheet></office:body></office:document>",
         "table:table-row"},
        {"row repeated two billion times",
         InvoiceWith("<table:table-row>", "<table:table-row table:number-rows-repeated=\"2000000000\">"), "rows"},
        {"empty rows repeated two billion times",
         InvoiceWith("number-rows-repeated=\"4\"", "number-rows-repeated=\"2000000000\""), "rows"},
        {"rows repeated past 64 bits",
         InvoiceWith("number-rows-repeated=\"4\"", "number-rows-repeated=\"99999999999999999999999\""), "rows"},
        {"two billion columns",
         InvoiceWith("<table:table-column", "<table:table-column table:number-columns-repeated=\"2000000000\""),
         "columns"},
        {"cell repeated two billion times",
         InvoiceWith("number-columns-repeated=\"4\"", "number-columns-repeated=\"2000000000\""),
         "cells in a row"},
        {"whole sheet of one text",
         InvoiceWith("<table:table-row", "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell"
                                         " office:value-type=\"string\" table:number-columns-repeated=\"16000\">"
                                         "<text:p>x</text:p></table:table-cell></table:table-row><table:table-row"),
         "cells"},
        {"a space repeated two billion times",
         InvoiceWith(kCellText, std::string(kCellText) + "<text:s text:c=\"2000000000\"/>"), "space"},
        {"entity declarations",
         "<?xml version=\"1.0\"?><!DOCTYPE office:document [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>" +
             invoice.substr(invoice.find("<office:document")),
         "document type"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE office:document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
             invoice.substr(invoice.find("<office:document")),
         "document type"},
        {"an entity the file does not define", InvoiceWith(kCellText, std::string(kCellText) + "&nbsp;"), "entity"},
        {"a second document after the first", invoice + invoice.substr(invoice.find("<office:document")),
         "more after its end"},
        {"a document of another kind", "<?xml version=\"1.0\"?><html><body>hello</body></html>", "no spreadsheet"},
        {"deep nesting",
         InvoiceWith("<text:p>", "<text:p>" + [] {
             // The spans are left unclosed, yet the expected fault is the depth. The reader
             // therefore has to stop on the way in, before it comes to the mismatched end tags.
             std::string deep;
             for (int i = 0; i < 100000; ++i) deep += "<text:span>";
             return deep;
         }()),
         "deep"},
    };
    const Obj books = m_app.Object(kWorkbooks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each round, under the same name, which the check of the error text relies
        // on.
        CTempFile file("bad.fods");
        WriteFileText(file.Path(), c.file);
        // The time limit shows that huge repeats are refused by their count and not by expanding
        // them. The difference of two DWORDs stays right when the counter wraps: from 0xFFFFFFF0
        // to 0x10 it is 32 ms.
        const DWORD start = GetTickCount();
        const std::string error = OpenError(books, file.Path());
        EXPECT_LT(GetTickCount() - start, 1000u);
        EXPECT_NE(std::string::npos, error.find("'bad.fods'")) << error;
        EXPECT_NE(std::string::npos, error.find(c.fault)) << error;
        EXPECT_EQ(c.file, ReadFileText(file.Path()));
        // A file that fails halfway must not leave a partly read workbook in the collection.
        EXPECT_EQ(0, books.Call(kCount).ToLong());
    }
    // Still serving.
    EXPECT_EQ(1, books.Object(kAdd).Object(kActiveSheet).Object(kUsedRange).Call(kRow).ToLong());
}

// LibreOffice's trailing empty rows and columns reach the sheet's last,
// and content repeated up to the limit still opens.
TEST_F(ExcelHostFile, OpensRepeatsUpToTheSheetsSize) {
    CTempFile file("full.fods");
    const std::string saved = file.Folder() + "\\saved.fods";
    // The counts add up to the full sheet: 1024 + 15360 = 16384 columns and 1024 + 1047552 =
    // 1048576 rows. The part with text is 1024 * 1024 = 1048576 cells.
    const std::string rows =
        "<table:table-row table:number-rows-repeated=\"1024\"><table:table-cell office:value-type=\"string\""
        " table:number-columns-repeated=\"1024\"><text:p>x</text:p></table:table-cell>"
        "<table:table-cell table:number-columns-repeated=\"15360\"/></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"1047552\"><table:table-cell"
        " table:number-columns-repeated=\"16384\"/></table:table-row>";
    std::string text = fods::File(rows);
    const std::string columns = "<table:table-column table:number-columns-repeated=\"1024\"/>";
    // Widens the column declaration to match the rows above. The searched text must occur in what
    // fods::File writes, since replace throws on npos.
    text.replace(text.find(columns), columns.size(), "<table:table-column table:number-columns-repeated=\"16384\"/>");
    WriteFileText(file.Path(), text);
    const Obj book = m_app.Object(kWorkbooks).Object(kOpen, {CVariant(file.Path())});
    const Obj used = book.Object(kActiveSheet).Object(kUsedRange);
    // AMJ is column 1 * 676 + 13 * 26 + 10 = 1024, so the used range ends with the text and leaves
    // out the empty repeats.
    EXPECT_EQ("$A$1:$AMJ$1024", used.Call(used.Id(L"Address")).ToString());
    book.CallNamed(L"SaveAs", {CVariant(saved)});
    book.CallNamed(L"Close", {CVariant::FromBool(false)});
    const std::string back = ReadFileText(saved);
    // The empty rest has to be saved as a repeat again, not written out row by row. A failure
    // prints just the first 2000 characters of what may be a very long file.
    EXPECT_NE(std::string::npos, back.find("table:number-rows-repeated=\"1047552\"")) << back.substr(0, 2000);
    EXPECT_NE(std::string::npos, back.find("table:number-columns-repeated=\"16384\"")) << back.substr(0, 2000);
}

TEST_F(ExcelHostFile, OpensAFileInUtf16) {
    CTempFile file("wide.fods");
    WriteFileText(file.Path(), Utf16(Invoice()));
    const Obj book = m_app.Object(kWorkbooks).Object(kOpen, {CVariant(file.Path())});
    // The second and third arguments are passed as missing only to reach the fourth.
    const Obj found = book.Object(kActiveSheet).Object(kUsedRange).Object(
        kFind, {CVariant(std::string("INVOICE")), CVariant::Missing(), CVariant::Missing(), CVariant(1L)});
    ASSERT_FALSE(found.IsNothing());
    EXPECT_EQ("INVOICE", Text(found.Call(kValue)));
    // The tag is searched for as it stands: its brackets, commas and # must match themselves.
    EXPECT_EQ("[[SL,Invoice #,5]]", Text(book.Object(kActiveSheet).Object(kUsedRange).Object(
        kFind, {CVariant(std::string("[[SL,Invoice #,5]]"))}).Call(kValue)));
}

TEST_F(ExcelHostFile, ReadsASpaceCountThatIsNoCountAsOneSpace) {
    const Obj books = m_app.Object(kWorkbooks);
    // Besides zero, negative and non-numeric counts, the list has the lowest 32-bit integer, whose
    // negation does not fit the type.
    for (const char* count : {"-1", "0", "x", "-2147483648", ""}) {
        SCOPED_TRACE(count);
        CTempFile file("spaces.fods");
        // The valid count of 3 follows the bad one, so the text must begin with a, one space, b,
        // three spaces, c. This shows that the bad count does not affect the next one.
        WriteFileText(file.Path(), InvoiceWith(kCellText, std::string(kCellText) + "a<text:s text:c=\"" + count +
                                                               "\"/>b<text:s text:c=\"3\"/>c"));
        const Obj book = books.Object(kOpen, {CVariant(file.Path())});
        const Obj found = book.Object(kActiveSheet).Object(kUsedRange).Object(kFind, {CVariant(std::string("a b"))});
        ASSERT_FALSE(found.IsNothing());
        // Position 0 and not equality, because the cell's own text still follows the inserted
        // piece.
        EXPECT_EQ(0u, Text(found.Call(kValue)).find("a b   c"));
        // Closed in each round, so that no earlier workbook is open when the next file is read.
        book.CallNamed(L"Close", {CVariant::FromBool(false)});
    }
}

}  // namespace
}  // namespace excelhost_test
