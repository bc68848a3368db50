/*
 * Installs from a small description with the real setup program and reads the result back through
 * the installation settings class. The fixture writes a full description, which the failure tests
 * replace with a faulty one. Removal, and an installation that fails, must leave neither folders
 * nor the company's key. The Windows value naming the common files folder is used throughout but
 * must stay as it was.
 */
#include <gtest/gtest.h>

#include "framework/Handle.h"
#include "shared/InstallData.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace {

const char kCompany[] = "Software\\Tallmark Software";
const char kWindowsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";

// The key is a temporary that stays open until the query's statement ends. The buffer starts
// zeroed, so a query that writes nothing gives an empty text.
std::string CommonFiles() {
    char value[MAX_PATH] = {};
    AfxRegQueryString(AfxRegOpenKey(HKEY_LOCAL_MACHINE, kWindowsKey, KEY_READ).Get(), "CommonFilesDir", value,
                      sizeof value);
    return value;
}

// Only the handle's validity is asked for; the temporary ends with the statement.
bool CompanyKeyExists() { return static_cast<bool>(AfxRegOpenKey(HKEY_LOCAL_MACHINE, kCompany, KEY_READ)); }

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With no common files folder, shared would be "\Tallmark Shared", a path at the root of
        // the current drive.
        ASSERT_FALSE(CommonFiles().empty());
        // The shared folder is the machine's own, so a test must not run over an installation
        // already there.
        ASSERT_FALSE(IsFolder(shared)) << "an installation is already laid";
        install = description.Folder() + "\\Penwell";
        WriteFileText(description.Path(),
                      "[Product]\r\nVersion=4.2\r\nInstallDir=" + install +
                          "\r\n[Pack]\r\nName=Office Pack\r\nTemplateSubDir=Blue\r\nTemplateDir=" + install +
                          "\\Templates\r\n[Clipart]\r\nClipartDir=" + install + "\\Clipart\r\nPath=" + install +
                          "\\Clipart\\gallery.exe\r\n[Files]\r\nfillwizard.dll=shared\r\nmainprog.exe=install\r\n");
    }
    // Uses the description as the test left it, and runs while that file still exists.
    void TearDown() override { RunProgram(BinPath("pwsetup.exe"), "remove \"" + description.Path() + "\""); }

    int Setup(const std::string& verb) { return RunProgram(BinPath("pwsetup.exe"), verb + " \"" + description.Path() + "\""); }

    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, kCompany};
    // Only this one value is recorded, since the key around it belongs to Windows.
    CRegistryValueSnapshot commonFiles{HKEY_LOCAL_MACHINE, kWindowsKey, "CommonFilesDir"};
    CTempFile description{"install.ini"};
    // Read while the fixture is built, before setup runs, so tests can compare the value
    // afterwards. shared is built from it and must stay below.
    const std::string common = CommonFiles();
    const std::string shared = common + "\\Tallmark Shared";
    std::string install;
};

TEST_F(SetupTest, LaysWhatTheInstallationSettingsRead) {
    ASSERT_EQ(Setup("install"), 0);
    CTmInstallData data;
    EXPECT_EQ(data.GetVersion(), "4.2");
    EXPECT_EQ(data.GetInstallDir(), install);
    EXPECT_EQ(data.GetCurrentPack(), "Office Pack");
    EXPECT_EQ(data.GetTemplateSubDir(), "Blue");
    EXPECT_EQ(data.GetClipartDir(), install + "\\Clipart");
    // Path names a program here, and the setting comes back just as written, although [Files] lays
    // no gallery.exe.
    EXPECT_EQ(data.GetClipartProgram(), install + "\\Clipart\\gallery.exe");
    char buffer[MAX_PATH];
    ASSERT_NE(data.GetAddressLibrary(buffer, sizeof buffer), nullptr);
    // Only the path is checked: the description does not lay this library.
    EXPECT_EQ(std::string(buffer), shared + "\\contactdesk.DLL");

    // Setup must make these folders even though no file goes into them. Blue comes from
    // TemplateSubDir and sits below the fixed templates' folder.
    for (const std::string& folder : {data.GetFixedTemplateDir() + "\\Blue", install + "\\Templates",
                                      install + "\\Clipart", shared + "\\User Info"})
        EXPECT_TRUE(IsFolder(folder)) << folder;
    EXPECT_TRUE(FileExists(shared + "\\fillwizard.dll"));
    EXPECT_TRUE(FileExists(install + "\\mainprog.exe"));
    EXPECT_EQ(CommonFiles(), common);  // only added to, never rewritten
}

TEST_F(SetupTest, RemoveTakesItAllAwayAgain) {
    ASSERT_EQ(Setup("install"), 0);
    ASSERT_EQ(Setup("remove"), 0);
    EXPECT_FALSE(IsFolder(shared));
    EXPECT_FALSE(IsFolder(install));
    EXPECT_FALSE(CompanyKeyExists());
    EXPECT_EQ(CommonFiles(), common);
}

TEST_F(SetupTest, AFileToCopyThatIsMissingLeavesNothingLaid) {
    // Replaces the description of SetUp, so the missing file is the only thing at fault.
    WriteFileText(description.Path(), "[Product]\r\nInstallDir=" + install + "\r\n[Files]\r\nabsent.dll=shared\r\n");
    EXPECT_EQ(Setup("install"), 1);
    EXPECT_FALSE(IsFolder(install));
    EXPECT_FALSE(IsFolder(shared));
    EXPECT_FALSE(CompanyKeyExists());
}

TEST_F(SetupTest, ABadDescriptionIsRefused) {
    // No InstallDir is given here; the next description has one but names an unknown destination.
    WriteFileText(description.Path(), "[Product]\r\nVersion=4.0\r\n");
    EXPECT_EQ(Setup("install"), 1);
    WriteFileText(description.Path(), "[Product]\r\nInstallDir=" + install + "\r\n[Files]\r\nx.dll=nowhere\r\n");
    EXPECT_EQ(Setup("install"), 1);
    EXPECT_FALSE(IsFolder(install));
    // A verb without a description is a wrong command line, told apart by 2 from the 1 of a
    // refused description.
    EXPECT_EQ(RunProgram(BinPath("pwsetup.exe"), "install"), 2);
}

}  // namespace
