// pwGetTag: the tags of a document reach the wizard's tag list through
// [Template Tags], read back with the wizard's own markup reader.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "outside/wordhost/TemplateMacros.h"
#include "tests/outside/wordhost/MacroTestFiles.h"
#include "tests/outside/wordhost/RtfTestFiles.h"

namespace wordhost_test {
namespace {

// The tags stand in the order the document gives them and in the form the wizard shows, where "_"
// has become a blank: [[Page_No]] is expected as "Page No".
struct CGetTagCase {
    const char* name;
    const char* rtf;
    std::vector<std::string> tags;
};

// Texts equal after that change count once, so [[B C]] and [[B_C]] give a single "B C", while "A"
// and "a" stay apart because case matters. The latest "[[" before a "]]" opens the tag: [[a [[b]]
// gives "b". A third "[" stays with the text when the text has no other bracket, so [[[ok]] gives
// "[ok", whereas [[x[y]] is dropped.
const CGetTagCase kCases[] = {
    {"split by formatting", "{\\rtf1 Dear {\\b [[Cust}omer {\\i Na}me]], {\\b [[D}T]]\\par}", {"Customer Name", "DT"}},
    {"header, footer and table cell",
     "{\\rtf1{\\header\\pard [[Company]]\\par}{\\footer\\pard [[Page_No]]\\par}"
     "\\trowd\\cellx2000\\pard\\intbl [[Item]]\\cell\\row\\pard body [[Name]]\\par}",
     {"Company", "Page No", "Item", "Name"}},
    {"\\'hh and \\u text", "{\\rtf1 [[Caf\\'e9]] [[Na\\u239?ve]]}", {"Caf\xe9", "Na\xefve"}},
    {"typed tags with commas and blanks",
     "{\\rtf1 [[SL,Customer Name,5]][[ML,Address,5]] [[My:Phone]]}",
     {"SL,Customer Name,5", "ML,Address,5", "My:Phone"}},
    {"each text once", "{\\rtf1 [[A]] [[a]] [[A]] [[B C]] [[B_C]]}", {"A", "a", "B C"}},
    {"tags the markup cannot carry left out",
     "{\\rtf1 [[]] [[ ]] [[_]] [[a]b]] [[x[y]] [[[ok]] [[_lead]] [[Last]]}",
     {"[ok", "lead", "Last"}},
    {"no tag across a paragraph or cell end", "{\\rtf1 [[Na\\par me]] [[Ce\\cell ll]] [[Tab\\tab]] [[Good]]}", {"Good"}},
    {"a [[ inside a tag starts it afresh", "{\\rtf1 [[a [[b]] [[[[c]]}", {"b", "c"}},
    {"quotes and blanks inside tags",
     "{\\rtf1 [[\"Quoted\" tag]] [['single' x]] [[ a  b ]]}",
     {"\"Quoted\" tag", "'single' x", "a  b"}},
    {"no tags", "{\\rtf1 Dear Sir, [x] ]] [[ open\\par}", {}},
};

TEST(MacroGetTag, TagsPutAreTagsFound) {
    for (const CGetTagCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CCommandFile command;
        // Done starts at "0" so that the "1" read at the end can only come from the macro, in the
        // case without tags as well.
        command.Write(L"Macro Params", L"Done", L"0");
        GetTagMacro(command.Path(), Document(c.rtf));
        EXPECT_EQ(WizardTags(command.Path()), c.tags);
        EXPECT_EQ(command.Read(L"Macro Params", L"Done"), L"1");
    }
}

// Read gives an empty string for a key that is not there, so L"0" shows that Num was really
// written for a document without tags.
TEST(MacroGetTag, NoTagsWritesNumZero) {
    CCommandFile command;
    GetTagMacro(command.Path(), Document("{\\rtf1 plain\\par}"));
    EXPECT_EQ(command.Read(L"Template Tags", L"Num"), L"0");
    EXPECT_EQ(command.Read(L"Template Tags", L"1"), L"");
}

// Seven old pieces meet a list that needs just one. Overwriting piece 1 alone would leave pieces 2
// to 7 behind, where a reader that went on past Num would still find them.
TEST(MacroGetTag, OldPiecesAreRemovedFirst) {
    CCommandFile command;
    command.Write(L"Template Tags", L"Num", L"7");
    for (int i = 1; i <= 7; ++i) command.Write(L"Template Tags", std::to_wstring(i), L"[[Stale" + std::to_wstring(i) + L"]]");
    GetTagMacro(command.Path(), Document("{\\rtf1 [[Fresh]]}"));
    EXPECT_EQ(command.Read(L"Template Tags", L"Num"), L"1");
    EXPECT_EQ(command.Read(L"Template Tags", L"1"), L"[[Fresh]]");
    for (int i = 2; i <= 7; ++i) EXPECT_EQ(command.Read(L"Template Tags", std::to_wstring(i)), L"") << i;
}

// Every piece within the wizard's read, and none begins or ends with what
// a profile read strips.
void ExpectPiecesReadWhole(const CCommandFile& command) {
    // Num counts pieces of markup, not tags; one piece can hold many tags.
    const long count = std::stol(command.Read(L"Template Tags", L"Num"));
    // With a single piece nothing would have been cut and the checks below would prove nothing. A
    // failed ASSERT leaves this helper only, so the calling test still goes on to compare the
    // tags.
    ASSERT_GT(count, 1);
    for (long i = 1; i <= count; ++i) {
        const std::wstring piece = command.Read(L"Template Tags", std::to_wstring(i));
        SCOPED_TRACE("piece " + std::to_string(i) + ": " + Utf8(piece));
        ASSERT_FALSE(piece.empty());
        EXPECT_LE(piece.size(), 1024u);
        // Stricter than the profile read, which takes quotes off only as a matching pair around
        // the whole value: here no quote and no blank may stand at either end. Both ends matter,
        // since what is cut from one piece begins the next.
        for (wchar_t end : {piece.front(), piece.back()}) EXPECT_TRUE(end != L' ' && end != L'"' && end != L'\'');
    }
}

// With its brackets each tag takes 19 to 21 characters, about 6190 for all 300, so the list needs
// at least seven pieces of 1024. Comparing the whole list afterwards shows that no tag is lost,
// doubled or broken at a cut.
TEST(MacroGetTag, LongListsAreCutWhereAReadKeepsThem) {
    std::string rtf = "{\\rtf1 ";
    std::vector<std::string> tags;
    for (int i = 0; i < 300; ++i) {
        const std::string tag = "Customer Name " + std::to_string(i);
        rtf += "[[" + tag + "]] ";
        tags.push_back(tag);
    }
    rtf += "}";
    CCommandFile command;
    GetTagMacro(command.Path(), Document(rtf));
    ExpectPiecesReadWhole(command);
    EXPECT_EQ(WizardTags(command.Path()), tags);
}

// A filler tag moves the 1024th character over every character of a tag of
// quotes and blanks.
TEST(MacroGetTag, NoPieceEndsAtABlankOrQuote) {
    const std::string awkward = "\"' Customer \"Name\" 'x' \" y";
    // The first tag's markup is the filler and four brackets. At 1000 it ends at 1004 and leaves
    // 20 characters of the piece for the next tag; at 1020 it fills the 1024 exactly.
    for (size_t filler = 1000; filler <= 1020; ++filler) {
        SCOPED_TRACE("filler of " + std::to_string(filler));
        const std::string first(filler, 'f');
        CCommandFile command;
        // The "2" makes the third tag a different text; as a repeat of the second it would be
        // listed only once.
        GetTagMacro(command.Path(), Document("{\\rtf1 [[" + first + "]][[" + awkward + "]][[" + awkward + "2]]}"));
        ExpectPiecesReadWhole(command);
        // The wizard's reader skips the blanks a tag text begins with.
        EXPECT_EQ(WizardTags(command.Path()), (std::vector<std::string>{first, awkward, awkward + "2"}));
    }
}

TEST(MacroGetTag, ATagTooLongForOnePieceIsLeftOut) {
    // With the four brackets 1020 letters make 1024, the most a piece may hold, and 1021 make
    // 1025. The long tag comes first, so the test also shows that leaving it out does not end the
    // list.
    const std::string fits(1020, 'a'), tooLong(1021, 'b');
    CCommandFile command;
    GetTagMacro(command.Path(), Document("{\\rtf1 [[" + tooLong + "]] [[" + fits + "]] [[End]]}"));
    EXPECT_EQ(WizardTags(command.Path()), (std::vector<std::string>{fits, "End"}));
}

}  // namespace
}  // namespace wordhost_test
