// Documents read into their tree and written back unchanged, and the
// writer keeping words apart from what an edit puts after them.
#include <gtest/gtest.h>
#include <string>
#include "outside/wordhost/RtfDocument.h"
#include "outside/wordhost/RtfWriter.h"
#include "tests/outside/wordhost/RtfTestFiles.h"
#include "tests/support/TestFiles.h"

namespace wordhost_test {
namespace {

using namespace std::string_literals;

struct CRoundTrip {
    const char* name;
    std::string rtf;
};

// Rows with NULs carry the s suffix, since a plain literal would be cut at the first one. In the
// first bin row, the six bytes after the space are data, so their braces open and close nothing.
// \li-0 must keep its sign and \'E9 its capital, so the spelling has to survive and not just the
// value.
const CRoundTrip kRoundTrips[] = {
    {"smallest", "{\\rtf1}"},
    {"words, parameters and spaces", "{\\rtf1\\ansi\\deff0 {\\fs24 big}\\fs-3 \\li-0 x\\b0\\i  two spaces}"},
    {"symbols", "{\\rtf1 a\\~b\\-c\\_d\\\\e\\{f\\}g\\|h\\:i}"},
    {"hex in either case", "{\\rtf1 caf\\'e9 caf\\'E9\\'80}"},
    {"unicode with fallbacks", "{\\rtf1\\uc2\\u8364 EU{\\uc0\\u-3913}\\u937?}"},
    {"bin data with braces and backslashes", "{\\rtf1{\\*\\blob\\bin6 {\\}x\0y} after}"s},
    {"bin without a space", "{\\rtf1{\\*\\blob\\bin3\x01\x02\x03} after}"},
    {"starred destinations", "{\\rtf1{\\*\\generator x;}{\\*\\unknownthing {deep {deeper}}}text}"},
    {"line ends and tabs kept", "{\\rtf1\r\n\\pard one\\par\r\n\ttwo\\par\n}\r\n"},
    {"tail of NULs", "{\\rtf1 x}\r\n\0\0"s},
    {"control symbol of a line end", "{\\rtf1 one\\\ntwo\\\r\nthree}"},
    {"header, footer, field, table",
     "{\\rtf1{\\header\\pard h\\par}{\\footer f{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}"
     "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard}"},
    {"picture", "{\\rtf1{\\pict\\pngblip\\picw1\\pich1\\picwgoal15\\pichgoal15\r\n89504e47}}"},
    {"a 32-letter word and big parameters", "{\\rtf1\\abcdefghijklmnopqrstuvwxyzabcdef1 \\fs2147483647 \\fs-2147483648 x}"},
};

TEST(RtfReadWrite, DocumentsWriteBackAsTheyWereRead) {
    for (const CRoundTrip& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CRtfDocument::FromBytes(c.rtf).Bytes(), c.rtf);
    }
}

TEST(RtfReadWrite, TheLetterWritesBackAsItWasRead) {
    const std::string bytes = ReadFileText(LetterPath());
    // Two empty strings would compare equal and prove nothing.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(CRtfDocument::FromFile(LetterPath()).Bytes(), bytes);
}

// A word made without its space, followed by what would run into it.
struct CJoin {
    const char* name;
    // Functions instead of nodes, because a unique_ptr cannot be copied out of a constant table;
    // each call makes a fresh node.
    std::unique_ptr<CRtfNode> (*word)();
    std::unique_ptr<CRtfNode> (*next)();
    const char* written;
};

// A space is due just where the next character would be read as part of the word. After \b a
// letter, a digit or a minus with a digit would be; after \fs24 a further digit would be, but a
// letter or a sign would not. Text that starts with a space needs a second one, as the first is
// taken as the word's end. A backslash ends a word by itself.
const CJoin kJoins[] = {
    {"letters after a bare word", [] { return CRtfNode::Word("b"); }, [] { return CRtfNode::Text("old"); }, "{\\b old}"},
    {"letters after a parameter", [] { return CRtfNode::Word("fs", 24); }, [] { return CRtfNode::Text("x"); }, "{\\fs24x}"},
    {"digits after a parameter", [] { return CRtfNode::Word("fs", 24); }, [] { return CRtfNode::Text("12"); }, "{\\fs24 12}"},
    {"digits after a bare word", [] { return CRtfNode::Word("b"); }, [] { return CRtfNode::Text("12"); }, "{\\b 12}"},
    {"a sign and digit after a bare word", [] { return CRtfNode::Word("b"); }, [] { return CRtfNode::Text("-1"); }, "{\\b -1}"},
    {"a sign and digit after a parameter", [] { return CRtfNode::Word("fs", 2); }, [] { return CRtfNode::Text("-1"); }, "{\\fs2-1}"},
    {"a space after a word", [] { return CRtfNode::Word("b"); }, [] { return CRtfNode::Text(" x"); }, "{\\b  x}"},
    {"a symbol after a word", [] { return CRtfNode::Word("b"); }, [] { return CRtfNode::Symbol('\\'); }, "{\\b\\\\}"},
    {"a word after a word", [] { return CRtfNode::Word("b"); }, [] { return CRtfNode::Word("i"); }, "{\\b\\i}"},
};

TEST(RtfReadWrite, WordsStayApartFromWhatFollowsThem) {
    for (const CJoin& c : kJoins) {
        SCOPED_TRACE(c.name);
        auto root = CRtfNode::Group();
        root->children.push_back(c.word());
        root->children.push_back(c.next());
        const std::string written = WriteRtf(*root, "");
        EXPECT_EQ(written, c.written);
        // Read back, the second node is the same text again.
        const CRtfDocument reread = CRtfDocument::FromBytes("{\\rtf1" + written + "}");
        // Child 0 is the rtf1 word and child 1 the group just written.
        const auto& group = *reread.Root().children[1];
        // Had the word swallowed the text there would be one child, and the next line would index
        // past it.
        ASSERT_EQ(group.children.size(), 2u);
        EXPECT_EQ(WriteRtf(*group.children[1], ""), WriteRtf(*root->children[1], ""));
    }
}

}  // namespace
}  // namespace wordhost_test
