// Broken documents fail with a fault that says what and where, and a save
// that cannot finish leaves the old file whole.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "framework/Handle.h"
#include "outside/wordhost/RtfDocument.h"
#include "outside/wordhost/RtfFault.h"
#include "outside/wordhost/RtfReader.h"
#include "tests/support/TestFiles.h"

namespace wordhost_test {
namespace {

// "says" is only a part of the expected message, so the wording around it may change. The text is
// a std::string because some cases are built by code.
struct CBadCase {
    const char* name;
    std::string rtf;
    const char* says;
};

// The outer group counts too: the deepest level is depth + 1. Nested(kMaxRtfDepth) is therefore
// one level too deep and Nested(kMaxRtfDepth - 1) just reaches the limit.
std::string Nested(int depth) { return "{\\rtf1 " + std::string(depth, '{') + std::string(depth, '}') + "}"; }

// Positions count from 0, and "{\rtf1 " takes bytes 0 to 6, so an inner group opens at byte 7.
// When that group is closed and the outer is not, the message names byte 0 instead. In "{\rtf1
// abc}}" the document ends with byte 10 and the extra brace is byte 11.
TEST(RtfBadInput, BrokenDocumentsFailSayingWhatAndWhere) {
    const CBadCase cases[] = {
        {"empty", "", "not an RTF document"},
        {"not RTF", "hello {\\rtf1}", "not an RTF document"},
        {"a group never closed", "{\\rtf1 {\\b abc}", "the group opened at byte 0 is never closed"},
        {"an inner group never closed", "{\\rtf1 {\\b abc", "the group opened at byte 7 is never closed"},
        {"a closing brace too many", "{\\rtf1 abc}}", "text after the document's closing brace at byte 11"},
        {"text after the end", "{\\rtf1 abc} more", "text after the document's closing brace"},
        {"hex cut by the end", "{\\rtf1 \\'4", "hex escape cut short by the file's end at byte 7"},
        {"hex with one digit", "{\\rtf1 \\'4}", "hex escape without two hex digits at byte 7"},
        {"hex with no digits", "{\\rtf1 \\'zz}", "hex escape without two hex digits"},
        {"\\bin past the end", "{\\rtf1 \\bin10 abc}", "\\bin10 claims more bytes than the file has left at byte 7"},
        {"\\bin with a huge length", "{\\rtf1 \\bin2147483647 abc}", "claims more bytes"},
        {"\\bin negative", "{\\rtf1 \\bin-5 abc}", "\\bin with a negative length"},
        {"a parameter past 32 bits", "{\\rtf1 \\fs2147483648 x}", "the parameter of \\fs is beyond 32 bits"},
        {"a parameter below 32 bits", "{\\rtf1 \\fs-2147483649 x}", "the parameter of \\fs is beyond 32 bits"},
        {"a parameter of 40 digits", "{\\rtf1 \\fs" + std::string(40, '9') + " x}", "beyond 32 bits"},
        {"a word past 32 letters", "{\\rtf1 \\" + std::string(33, 'a') + " x}", "longer than 32 letters"},
        {"a backslash at the end", "{\\rtf1 \\", "the file ends inside a control word"},
        {"nesting past the limit", Nested(kMaxRtfDepth), "nested deeper than"},
        {"nesting a hundred thousand deep", Nested(100000), "nested deeper than"},
    };
    for (const CBadCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            CRtfDocument::FromBytes(c.rtf);
            // Reached only when the broken document was read without a fault.
            ADD_FAILURE() << "read";
        } catch (const CRtfFault& fault) {
            EXPECT_NE(std::string(fault.what()).find(c.says), std::string::npos) << fault.what();
        }
    }
}

// Guards the limit from the other side: the deepest nesting allowed must be read and come back
// byte for byte.
TEST(RtfBadInput, NestingUpToTheLimitIsRead) {
    const std::string rtf = Nested(kMaxRtfDepth - 1);
    EXPECT_EQ(CRtfDocument::FromBytes(rtf).Bytes(), rtf);
}

TEST(RtfBadInput, AFileFaultNamesTheFile) {
    CTempFile file("broken.rtf");
    // A group left open makes the content bad, while the second path has no file at all. Both
    // kinds of fault have to carry the path, which the parser, given bytes alone, cannot know.
    WriteFileText(file.Path(), "{\\rtf1 {");
    for (const std::string& path : {file.Path(), file.Folder() + "\\missing.rtf"}) {
        SCOPED_TRACE(path);
        try {
            CRtfDocument::FromFile(path);
            ADD_FAILURE() << "read";
        } catch (const CRtfFault& fault) {
            EXPECT_NE(std::string(fault.what()).find(path), std::string::npos) << fault.what();
        }
    }
}

// Nothing but the saved file in the folder: no temporary file left.
int FilesIn(const std::string& folder) {
    WIN32_FIND_DATAA found;
    // The pattern also matches the "." and ".." entries; they are directories, so the test on the
    // attributes below keeps them out of the count.
    const CFindHandle find(FindFirstFileA((folder + "\\*").c_str(), &found));
    int count = 0;
    // A folder that cannot be searched counts as 0, which still fails a caller that expects one
    // file.
    if (!find) return count;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
    } while (FindNextFileA(find.Get(), &found));
    return count;
}

TEST(RtfBadInput, ASaveThatCannotFinishLeavesTheOldFileWhole) {
    CTempFile file("letter.rtf");
    WriteFileText(file.Path(), "old");
    const CRtfDocument document = CRtfDocument::FromBytes("{\\rtf1 new}");
    {
        // Held open without delete sharing, the file cannot be replaced.
        const CFileHandle held(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        EXPECT_THROW(document.SaveAs(file.Path()), CRtfFault);
    }
    // The inner block has ended and released the file, so it can be read and replaced again from
    // here on.
    EXPECT_EQ(ReadFileText(file.Path()), "old");
    // The one file is letter.rtf itself; a second would be a temporary file left by the failed
    // save.
    EXPECT_EQ(FilesIn(file.Folder()), 1);
    // Here the save fails for want of a folder, with no old file involved, and must raise the same
    // kind of fault.
    EXPECT_THROW(document.SaveAs(file.Folder() + "\\no such folder\\x.rtf"), CRtfFault);
    // The same document now saves to the same path, which shows that the open handle alone stood
    // in the way.
    document.SaveAs(file.Path());
    EXPECT_EQ(ReadFileText(file.Path()), "{\\rtf1 new}");
    EXPECT_EQ(FilesIn(file.Folder()), 1);
}

}  // namespace
}  // namespace wordhost_test
