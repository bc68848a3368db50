// The visible text of documents: across runs and groups, without the
// tables and destinations readers do not show, decoded through the code
// page and \u, and found across formatting.
#include <gtest/gtest.h>
#include <string>
#include "outside/wordhost/RtfDocument.h"
#include "tests/outside/wordhost/RtfTestFiles.h"

namespace wordhost_test {
namespace {

// Parses small hand-written RTF strings and the fixture letter, and compares the visible text that
// comes out. Each table row pairs one input with the text a reader would see, and a single loop
// runs every row under its own trace. Two further tests work on the document object itself: the
// letter's tags must come whole and in order, and a search must give offsets into the visible
// text.
struct CTextCase {
    const char* name;
    const char* rtf;
    const wchar_t* text;
};

const CTextCase kTexts[] = {
    {"runs and groups", "{\\rtf1 Dear {\\b [[Cust}omer {\\i\\ul Na}me]]}", L"Dear [[Customer Name]]"},
    {"paragraphs, lines, tabs", "{\\rtf1\\pard one\\par two\\line three\\tab four\\par}", L"one\ntwo\vthree\tfour\n"},
    {"line ends in the file are not text", "{\\rtf1 one\r\ntwo\n three}", L"onetwo three"},
    {"a backslash before a line end is a paragraph", "{\\rtf1 one\\\ntwo}", L"one\ntwo"},
    {"tables and document data hidden",
     "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
     "{\\info{\\title T}}{\\*\\generator g;}{\\*\\unknown u}shown}",
     L"shown"},
    {"pictures hidden", "{\\rtf1 a{\\pict\\pngblip\\picw1\\pich1 89504e47}b}", L"ab"},
    {"field code hidden, result shown", "{\\rtf1 Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}.}", L"Page 7."},
    {"header and footer shown", "{\\rtf1{\\header\\pard H\\par}{\\footer F}body}", L"H\nFbody"},
    {"cells end in \\a", "{\\rtf1\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard c}", L"a\ab\ac"},
    {"escaped braces and backslash", "{\\rtf1 \\{x\\}\\\\}", L"{x}\\"},
    {"special characters", "{\\rtf1 a\\~b\\emdash c\\endash d\\lquote e\\rquote \\ldblquote f\\rdblquote\\bullet}",
     L"a\u00a0b\u2014c\u2013d\u2018e\u2019\u201cf\u201d\u2022"},
    {"optional hyphen not shown", "{\\rtf1 hy\\-phen}", L"hyphen"},
    {"hex through 1252 by default", "{\\rtf1 caf\\'e9 \\'80\\'93}", L"caf\u00e9 \u20ac\u201c"},
    {"hex through the document's code page", "{\\rtf1\\ansi\\ansicpg1251 \\'e9\\'c4}", L"\u0439\u0414"},
    {"double-byte code page", "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0x}", L"\u3042x"},
    {"\\u with its fallback skipped", "{\\rtf1 \\u8364?uro}", L"\u20acuro"},
    {"\\uc2 skips two", "{\\rtf1\\uc2 \\u8364\\'80\\'80x}", L"\u20acx"},
    {"\\uc0 skips none", "{\\rtf1\\uc0 \\u8364 x}", L"\u20acx"},
    {"\\uc within a group only", "{\\rtf1{\\uc0 \\u937}\\u937?}", L"\u03a9\u03a9"},
    {"fallback skipping ends at a group", "{\\rtf1\\uc3 \\u8364{a}b}", L"\u20acab"},
    {"negative \\u", "{\\rtf1 \\u-3913?}", L"\uf0b7"},
    {"a surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", L"\U0001F600"},
};

TEST(RtfText, VisibleTextOfDocuments) {
    for (const CTextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        // Both sides go through UTF-8 so that a mismatch prints readable characters; the loop
        // still goes on to the next row.
        EXPECT_EQ(Utf8(TextOf(c.rtf)), Utf8(c.text));
    }
}

TEST(RtfText, TheLettersTextHoldsItsTagsWholeInOrder) {
    const std::wstring text = CRtfDocument::FromFile(LetterPath()).Text();
    const wchar_t* const tags[] = {L"[[Company]]", L"Page 1", L"[[DT:Date]]", L"[[Recipient]]", L"[[ML:Address]]",
                                   L"Dear [[Salutation]]:", L"n\u00b0 [[Number]] of caf\u00e9 beans \u2013 priced in \u20ac euros.",
                                   L"Item\a[[Item]]\a", L"[[My:Name]]"};
    size_t from = 0;
    for (const wchar_t* tag : tags) {
        SCOPED_TRACE(Utf8(tag));
        const size_t at = text.find(tag, from);
        ASSERT_NE(at, std::wstring::npos) << Utf8(text);
        // One past the start of this hit, so the next tag must begin further on; one that stands
        // too early is not found, and the assertion stops the test.
        from = at + 1;
    }
}

TEST(RtfText, FindGivesEachPlaceInTurn) {
    const CRtfDocument document = CRtfDocument::FromBytes("{\\rtf1 {\\b [[A}]] and [[{\\i A]]}.}");
    EXPECT_EQ(document.Find(L"[[A]]"), 0u);
    // The visible text is "[[A]] and [[A]].": the first tag takes offsets 0 to 4, " and " takes 5
    // to 9, and the second tag starts at 10. Formatting inside a tag takes up no offset.
    EXPECT_EQ(document.Find(L"[[A]]", 1), 10u);
    EXPECT_EQ(document.Find(L"[[A]]", 11), std::wstring::npos);
    // An empty search text finds nothing, unlike std::wstring::find, which would give 0.
    EXPECT_EQ(document.Find(L""), std::wstring::npos);
}

}  // namespace
}  // namespace wordhost_test
