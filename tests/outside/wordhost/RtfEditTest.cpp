// Replacing text keeps the formatting of its first character and writes
// the new text escaped; paragraphs split and go; edits past the text fail.
#include <gtest/gtest.h>
#include <string>
#include "outside/wordhost/RtfDocument.h"
#include "outside/wordhost/RtfFault.h"
#include "tests/outside/wordhost/RtfTestFiles.h"

namespace wordhost_test {
namespace {

// "find" is text as a reader sees it, not RTF, and "written" is the exact bytes of the whole
// document afterwards. "breaks" chooses what a line end in the new text becomes: \line for Line,
// \par for Paragraph, with "\r\n" counted as one.
struct CReplaceCase {
    const char* name;
    const char* rtf;
    const wchar_t* find;
    const wchar_t* with;
    RtfBreak breaks;
    const char* written;
};

const CReplaceCase kReplaces[] = {
    {"a tag split by formatting takes its first run's", "{\\rtf1 Dear {\\b [[Cust}omer Name]], hi\\par}", L"[[Customer Name]]",
     L"Ann", RtfBreak::Line, "{\\rtf1 Dear {\\b Ann}, hi\\par}"},
    {"a tag over three groups", "{\\rtf1 {\\i [[Sa}{\\b lu}{\\ul tation]]}:}", L"[[Salutation]]", L"Sir", RtfBreak::Line,
     "{\\rtf1 {\\i Sir}{\\b }{\\ul }:}"},
    {"inside a text run", "{\\rtf1 ab[[X]]cd}", L"[[X]]", L"Y", RtfBreak::Line, "{\\rtf1 abYcd}"},
    {"after a word without its space", "{\\rtf1\\b[[X]]}", L"[[X]]", L"Bold", RtfBreak::Line, "{\\rtf1\\b Bold}"},
    {"lines as \\line", "{\\rtf1 {\\b [[A]]}}", L"[[A]]", L"1 High St\nTown", RtfBreak::Line,
     "{\\rtf1 {\\b 1 High St\\line Town}}"},
    {"lines as \\par", "{\\rtf1 {\\b [[A]]}}", L"[[A]]", L"1 High St\r\nTown", RtfBreak::Paragraph,
     "{\\rtf1 {\\b 1 High St\\par Town}}"},
    {"braces, backslash and tab escaped", "{\\rtf1 [[A]]}", L"[[A]]", L"{x}\\\ty", RtfBreak::Line,
     "{\\rtf1 \\{x\\}\\\\\\tab y}"},
    {"code page characters as hex", "{\\rtf1 [[A]]}", L"[[A]]", L"caf\u00e9 \u20ac", RtfBreak::Line,
     "{\\rtf1 caf\\'e9 \\'80}"},
    {"other characters as \\u with a fallback", "{\\rtf1 [[A]]}", L"[[A]]", L"\u03a9!", RtfBreak::Line,
     "{\\rtf1 \\u937?!}"},
    {"as many fallbacks as \\uc says", "{\\rtf1\\uc2 [[A]]}", L"[[A]]", L"\u03a9", RtfBreak::Line,
     "{\\rtf1\\uc2 \\u937??}"},
    {"a huge \\uc gets a group of its own", "{\\rtf1\\uc2147483647 [[A]]}", L"[[A]]", L"\u03a9", RtfBreak::Line,
     "{\\rtf1\\uc2147483647 {\\uc1\\u937?}}"},
    {"no fallback under \\uc0", "{\\rtf1\\uc0 [[A]]}", L"[[A]]", L"\u03a9x", RtfBreak::Line, "{\\rtf1\\uc0 \\u937x}"},
    {"a surrogate pair", "{\\rtf1 [[A]]}", L"[[A]]", L"\U0001F600", RtfBreak::Line, "{\\rtf1 \\u-10179?\\u-8704?}"},
    {"a tag written in hex", "{\\rtf1 caf\\'e9 \\'5b\\'5bX]]}", L"[[X]]", L"\u00e9", RtfBreak::Line,
     "{\\rtf1 caf\\'e9 \\'e9}"},
    {"a \\u inside the tag goes with its fallback", "{\\rtf1 [[\\u937?]]x}", L"[[\u03a9]]", L"O", RtfBreak::Line,
     "{\\rtf1 Ox}"},
    {"empty answer", "{\\rtf1 a{\\b [[X]]}b}", L"[[X]]", L"", RtfBreak::Line, "{\\rtf1 a{\\b }b}"},
};

TEST(RtfEdit, ReplaceKeepsTheFirstCharactersFormattingAndEscapes) {
    for (const CReplaceCase& c : kReplaces) {
        SCOPED_TRACE(c.name);
        CRtfDocument document = CRtfDocument::FromBytes(c.rtf);
        const size_t at = document.Find(c.find);
        ASSERT_NE(at, std::wstring::npos);
        document.Replace(at, at + std::wstring(c.find).size(), c.with, c.breaks);
        EXPECT_EQ(document.Bytes(), c.written);
        // What was written reads back as the text put.
        EXPECT_EQ(TextOf(document.Bytes()), document.Text());
    }
}

// "inParagraph" only has to lie somewhere in the paragraph; the paragraph around it goes as a
// whole.
struct CParagraphCase {
    const char* name;
    const char* rtf;
    const wchar_t* inParagraph;
    const char* written;
};

// Only \par goes with its text. A \cell stays, because the row needs one for each \cellx, and the
// mark of the paragraph before stays too. In "{\b x[[T}]]y\par C}" the text on both sides of the
// brace goes and the emptied group is kept.
const CParagraphCase kRemovals[] = {
    {"a middle paragraph with its mark", "{\\rtf1\\pard A\\par B\\par C\\par}", L"B", "{\\rtf1\\pard A\\par C\\par}"},
    {"the first paragraph", "{\\rtf1\\pard A\\par B\\par}", L"A", "{\\rtf1\\pard B\\par}"},
    {"a paragraph over groups", "{\\rtf1 A\\par {\\b x[[T}]]y\\par C}", L"[[T]]", "{\\rtf1 A\\par {\\b }C}"},
    {"a cell's text, its cell kept", "{\\rtf1\\trowd\\cellx1000\\pard\\intbl X\\cell\\row}", L"X",
     "{\\rtf1\\trowd\\cellx1000\\pard\\intbl \\cell\\row}"},
    {"the last paragraph without a mark", "{\\rtf1 A\\par B}", L"B", "{\\rtf1 A\\par }"},
};

TEST(RtfEdit, RemoveParagraphTakesItsTextAndMark) {
    for (const CParagraphCase& c : kRemovals) {
        SCOPED_TRACE(c.name);
        CRtfDocument document = CRtfDocument::FromBytes(c.rtf);
        document.RemoveParagraph(document.Find(c.inParagraph));
        EXPECT_EQ(document.Bytes(), c.written);
    }
}

TEST(RtfEdit, SplitParagraphPutsAMark) {
    CRtfDocument document = CRtfDocument::FromBytes("{\\rtf1 {\\b ab}}");
    // Position 1 lies between "a" and "b". The mark goes inside the bold group, so both halves
    // keep their formatting.
    document.SplitParagraph(1);
    EXPECT_EQ(document.Bytes(), "{\\rtf1 {\\b a\\par b}}");
    EXPECT_EQ(document.Text(), L"a\nb");
}

TEST(RtfEdit, InsertAtTheEndGoesToTheBodysEnd) {
    CRtfDocument document = CRtfDocument::FromBytes("{\\rtf1 ab}");
    // An empty range inserts. Position 2 is the text's length, with no character there to take a
    // place from, so the new text goes in front of the document's closing brace.
    document.Replace(2, 2, L"c");
    EXPECT_EQ(document.Bytes(), "{\\rtf1 abc}");
}

// The text is two characters long. One range ends past it and one runs backwards. Position 2 is
// fine for inserting, but no paragraph text stands there to remove.
TEST(RtfEdit, EditsPastTheTextFail) {
    CRtfDocument document = CRtfDocument::FromBytes("{\\rtf1 ab}");
    EXPECT_THROW(document.Replace(1, 3, L"x"), CRtfFault);
    EXPECT_THROW(document.Replace(2, 1, L"x"), CRtfFault);
    EXPECT_THROW(document.RemoveParagraph(2), CRtfFault);
    // A refused edit must leave no trace, not even the part of the range that lay inside the text.
    EXPECT_EQ(document.Bytes(), "{\\rtf1 ab}");
}

}  // namespace
}  // namespace wordhost_test
