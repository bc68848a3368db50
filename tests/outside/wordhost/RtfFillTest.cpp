// The letter filled as the fill macro will do it: every tag answered in its
// formatting, a picture, a calendar table and a page border; the template
// stays as it was. UnrtfTest.sh reads the saved file with unrtf.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "outside/wordhost/RtfLayout.h"
#include "tests/outside/wordhost/RtfTestFiles.h"
#include "tests/support/TestFiles.h"

namespace wordhost_test {
namespace {

// Where the shell test wants the filled letter, as a Windows path.
std::string SaveFolder() {
    // Without the variable the result is empty and the letter goes to the test's own temporary
    // folder. With it, /tmp/out becomes Z:/tmp/out.
    const char* folder = std::getenv("WORDHOST_SAVE_DIR");
    return folder ? std::string("Z:") + folder : std::string();
}

// "shown" is the answer as the saved letter reads back. It differs from the answer where a line
// end was written as \line, which reads as "\v" and not "\n".
struct CAnswer {
    const wchar_t* tag;
    const wchar_t* answer;
    RtfBreak breaks;
    const wchar_t* shown;
};

const CAnswer kAnswers[] = {
    {L"[[Company]]", L"Tallmark & Sons", RtfBreak::Line, L"Tallmark & Sons"},
    {L"[[DT:Date]]", L"4 January 2027", RtfBreak::Line, L"4 January 2027"},
    {L"[[Recipient]]", L"Ann Smith", RtfBreak::Line, L"Ann Smith"},
    {L"[[ML:Address]]", L"1 High Street\nSpringfield", RtfBreak::Line, L"1 High Street\vSpringfield"},
    {L"[[Salutation]]", L"Ms Smith", RtfBreak::Line, L"Ms Smith"},
    {L"[[Number]]", L"4711", RtfBreak::Line, L"4711"},
    {L"[[Item]]", L"Coffee grinder {brass}", RtfBreak::Line, L"Coffee grinder {brass}"},
    {L"[[My:Name]]", L"Robert Brown", RtfBreak::Line, L"Robert Brown"},
};

TEST(RtfFill, WritesTheFilledLetterForOtherReaders) {
    CTempFile temp("filled.rtf");
    const std::string folder = SaveFolder().empty() ? temp.Folder() : SaveFolder();
    // Kept to compare at the end: filling and saving under another name must not touch the
    // template.
    const std::string before = ReadFileText(LetterPath());

    CRtfDocument letter = CRtfDocument::FromFile(LetterPath());
    for (const CAnswer& a : kAnswers) {
        SCOPED_TRACE(Utf8(a.tag));
        // Each tag is looked up only when its turn comes, because an answer of another length
        // moves all the text behind it.
        const size_t at = letter.Find(a.tag);
        ASSERT_NE(at, std::wstring::npos);
        letter.Replace(at, at + std::wstring(a.tag).size(), a.answer, a.breaks);
    }
    const std::string logo = folder + "\\logo.bmp";
    WriteFileText(logo, BitmapFile(4, 2, 24, {0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF, 0, 0}));
    // "Robert Brown" is itself an answer, so the picture can be placed only after the loop has
    // filled [[My:Name]].
    InsertPicture(letter, letter.Find(L"Robert Brown"), logo, 1440);
    InsertTable(letter, letter.Find(L"Yours,"), {{L"Mo", L"Tu", L"We"}, {L"", L"1", L"2"}}, 4500);
    AddPageBorder(letter, RGB(0, 0, 200), 30);
    const std::string saved = folder + "\\filled.rtf";
    letter.SaveAs(saved);

    EXPECT_EQ(ReadFileText(LetterPath()), before);
    const CRtfDocument reread = CRtfDocument::FromFile(saved);
    const std::wstring text = reread.Text();
    EXPECT_EQ(text.find(L"[["), std::wstring::npos) << Utf8(text);
    for (const CAnswer& a : kAnswers) EXPECT_NE(text.find(a.shown), std::wstring::npos) << Utf8(a.shown);
    // Each cell ends in "\a" and rows add no mark of their own. The double "\a" after "We" is
    // therefore the empty first cell of the second row.
    EXPECT_NE(text.find(L"Mo\aTu\aWe\a\a1\a2\aYours,"), std::wstring::npos) << Utf8(text);
    const std::string bytes = reread.Bytes();
    // The picture three pixels wide is not the one inserted here, so it has to come through the
    // filling unharmed.
    EXPECT_NE(bytes.find("{\\pict\\pngblip\\picw3\\pich2"), std::string::npos);
    // Four by two pixels at 15 twips each give 60 by 30; the 1440 passed above does not stretch a
    // small picture.
    EXPECT_NE(bytes.find("{\\pict\\pngblip\\picw4\\pich2\\picwgoal60\\pichgoal30"), std::string::npos);
    // The width is the 30 passed in, while the colour is written as a position in the document's
    // colour table, here 2.
    EXPECT_NE(bytes.find("\\pgbrdrt\\brdrs\\brdrw30\\brdrcf2"), std::string::npos);
}

}  // namespace
}  // namespace wordhost_test
