/*
 * Checks which sources named by a script count as inside the temporary folder, by where the path
 * leads and not by whether it contains dots.
 */
#include <gtest/gtest.h>

#include <string>
#include "installer/SourcePath.h"
#include "tests/support/TestFiles.h"

namespace {

TEST(PackSourcePath, StaysInsideTheTemporaryFolder) {
    const CTempFile temp;
    const std::string folder = temp.Folder();
    const struct {
        std::string source;
        bool inside;
    } cases[] = {
        {"a.txt", true},
        {"sub\\a.txt", true},
        {"sub/a.txt", true},
        {"sub\\..\\a.txt", true},
        {".\\a.txt", true},
        {"", true},  // the folder itself: no file, a missing source
        {".", true},
        {"..\\a.txt", false},
        {"sub\\..\\..\\a.txt", false},
        {"../a.txt", false},
        {"..\\..\\Windows\\win.ini", false},
        {"C:\\Windows\\win.ini", false},
        {"C:a.txt", false},
        {"\\Windows\\win.ini", false},
        {"/Windows/win.ini", false},
        {"\\\\server\\share\\a.txt", false},
        {"..", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::string path;
        EXPECT_EQ(TmPackSourcePath(folder, c.source, path), c.inside);
        // Checked for refused sources too: the path is the plain join, so sub\..\a.txt keeps its
        // dots and callers must go by the result, not by the path.
        EXPECT_EQ(path, folder + "\\" + c.source);
    }
}

}  // namespace
