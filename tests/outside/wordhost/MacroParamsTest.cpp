// The macros' parameters: the template's path, the template opened as a
// new document, SampleFind's trace and the start-up macro's handshake.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "outside/wordhost/TemplateMacros.h"
#include "tests/outside/wordhost/MacroTestFiles.h"
#include "tests/outside/wordhost/RtfTestFiles.h"

namespace wordhost_test {
namespace {

TEST(MacroParams, TemplatePathFromMacroParams) {
    CCommandFile command;
    // 3 + 250 + 4 gives 257 characters, just under MAX_PATH, so a buffer much shorter than that
    // would cut the path and fail the comparison.
    const std::string path = "C:\\" + std::string(250, 'x') + ".rtf";
    command.Write(L"Macro Params", L"Template", std::wstring(path.begin(), path.end()));
    EXPECT_EQ(MacroTemplatePath(command.Path()), path);
}

TEST(MacroParams, MissingTemplateKeyIsAFault) {
    CCommandFile command;
    // Another key puts the file and its section in place, so what is missing is the Template key
    // alone.
    command.Write(L"Macro Params", L"Layout", L"");
    // The fault is caught by hand because its description has to name the missing key, which
    // EXPECT_THROW cannot look at.
    try {
        MacroTemplatePath(command.Path());
        ADD_FAILURE() << "no fault";
    } catch (const CMacroFault& fault) {
        EXPECT_NE(fault.description.find(L"Template"), std::wstring::npos) << Utf8(fault.description);
    }
}

TEST(MacroParams, TemplateOpenedByItsShortPath) {
    CCommandFile command;
    // Blanks and more than eight characters in both names give the folder and the file short names
    // that differ from the long ones.
    const std::string folder = command.Folder() + "\\Long Folder Name";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + "\\Order letter template.rtf";
    WriteFileText(path, "{\\rtf1 Dear [[Name]]\\par}");
    char shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameA(path.c_str(), shortPath, MAX_PATH), 0u);
    // On a volume without short names the call gives the long path back, and the test would then
    // pass without trying a short one; this stops it.
    ASSERT_NE(std::string(shortPath), path);
    EXPECT_EQ(Utf8(NewFromTemplate(shortPath).Text()), "Dear [[Name]]\n");
}

// The tag is expected with its brackets and with "_" for a blank, unlike the plain texts of the
// wizard's list.
struct CSampleCase {
    const char* name;
    const char* rtf;
    const wchar_t* found;
};

TEST(MacroParams, SampleFindLeavesTheFirstTag) {
    const CSampleCase cases[] = {
        {"first of several, split by formatting", "{\\rtf1 x {\\b [[Cust}omer Name]] [[Other]]}", L"[[Customer_Name]]"},
        {"in the header before the body", "{\\rtf1{\\header [[Company]]\\par}[[Name]]}", L"[[Company]]"},
        {"none", "{\\rtf1 no tags [here]}", L""},
    };
    for (const CSampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCommandFile command;
        // The old value makes the case without a tag count: the macro has to overwrite it with an
        // empty one, not leave the key alone.
        command.Write(L"Macro Params", L"SampleFind", L"stale");
        EXPECT_EQ(Utf8(SampleFindMacro(command.Path(), Document(c.rtf))), Utf8(c.found));
        EXPECT_EQ(Utf8(command.Read(L"Macro Params", L"SampleFind")), Utf8(c.found));
    }
}

// The profile functions look for a file named without a folder in the Windows directory, so the
// "zedave.ini" written below is this file.
std::string WindowsFile(const char* name) {
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

TEST(MacroParams, StartupMacroAnswersTheHandshake) {
    // zedave.ini lies outside the test's own folder, so the snapshot has to be taken before the
    // test writes to it.
    CFileSnapshot zedave(WindowsFile("zedave.ini"));
    CCommandFile command;
    command.Write(L"Startup", L"started", L"0");
    // StartupMacro takes no argument: it learns the command file's path from this entry, then
    // turns "started" from 0 to 1 in that file.
    ASSERT_TRUE(WritePrivateProfileStringA("Command Files", "DA40", command.Path().c_str(), "zedave.ini"));
    StartupMacro();
    EXPECT_EQ(command.Read(L"Startup", L"started"), L"1");
}

TEST(MacroParams, StartupMacroWithoutACommandFileWritesNothing) {
    CFileSnapshot zedave(WindowsFile("zedave.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("Command Files", "DA40", "", "zedave.ini"));
    CCommandFile command;
    StartupMacro();
    // The test itself writes nothing to this command file, so the file would exist only if the
    // macro had made it.
    EXPECT_FALSE(FileExists(command.Path()));
}

TEST(MacroParams, StartupMacroReportsACommandFileItCannotWrite) {
    CFileSnapshot zedave(WindowsFile("zedave.ini"));
    CCommandFile command;
    command.Write(L"Startup", L"started", L"0");
    // A profile write creates a missing file but not a missing folder, so this path is sure to
    // fail.
    const std::string missingFolder = command.Folder() + "\\no such folder\\command.ini";
    ASSERT_TRUE(WritePrivateProfileStringA("Command Files", "DA40", missingFolder.c_str(), "zedave.ini"));
    EXPECT_THROW(StartupMacro(), CMacroFault);
}

}  // namespace
}  // namespace wordhost_test
