/*
 * Checks how install paths and key names are put together from registry values, and what comes
 * back when values are missing or buffers too small. A test starts with the company key deleted,
 * writes the values it needs and then queries one data object. The lookups build on each other:
 * the version picks the product key, that key gives the install folder and the current pack, and
 * the pack gives the template subfolder. Some tests change a value between two calls on the same
 * object, so a result kept from the first call would fail them.
 */
#include <gtest/gtest.h>

#include "framework/Handle.h"
#include "shared/InstallData.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace {

const char kCompany[] = "Software\\Tallmark Software";
const char kWindowsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

class InstallDataTest : public ::testing::Test {
protected:
    // The snapshot members are constructed before SetUp runs, so they see the key as it was before
    // this deletion.
    void SetUp() override { ASSERT_TRUE(DeleteRegistryTree(HKEY_LOCAL_MACHINE, kCompany)); }

    // The subkey is relative to the company key. A failed assertion here ends only this helper,
    // and the test itself goes on with the failure recorded.
    static void Set(const std::string& subkey, const std::string& name, const std::string& value) {
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, std::string(kCompany) + "\\" + subkey, name, value));
    }

    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, kCompany};
    // Only single values are kept for the two Windows keys, which hold much that does not belong
    // to the product.
    CRegistryValueSnapshot commonFiles{HKEY_LOCAL_MACHINE, kWindowsKey, "CommonFilesDir"};
    CRegistryValueSnapshot favorites{HKEY_CURRENT_USER, kShellFolders, "Favorites"};
    CTmInstallData data;
};

// Folders have no default and come back empty, while the version and pack do have one. The key
// names are built from those: "Penwell", "4.0", "TemplatePack" and "Penwell 4.0" joined by
// backslashes.
TEST_F(InstallDataTest, EmptyRegistryGivesTheDefaults) {
    EXPECT_EQ(data.GetCompanyKey(), "Software\\Tallmark Software");
    EXPECT_EQ(data.GetVersion(), "4.0");
    EXPECT_EQ(data.GetProductKeyName(), "Penwell\\4.0");
    EXPECT_EQ(data.GetInstallDir(), "");
    EXPECT_EQ(data.GetTemplatePackKeyName(), "Penwell\\4.0\\TemplatePack");
    EXPECT_EQ(data.GetCurrentPack(), "Penwell 4.0");
    EXPECT_EQ(data.GetCurrentPackKeyName(), "Penwell\\4.0\\TemplatePack\\Penwell 4.0");
    EXPECT_EQ(data.GetTemplateSubDir(), "");
    EXPECT_EQ(data.GetClipartDir(), "");
    EXPECT_EQ(data.GetClipartProgram(), "");
    EXPECT_EQ(data.GetInstallDirValueName(), "InstallDir");
    EXPECT_EQ(data.GetTemplateDirValueName(), "TemplateDir");
    EXPECT_EQ(data.GetTemplateSubDirValueName(), "TemplateSubDir");
}

TEST_F(InstallDataTest, WithoutVersionTheInstallDirComesFromVersion4) {
    Set("Penwell\\4.0", "InstallDir", "C:\\Penwell");
    EXPECT_EQ(data.GetInstallDir(), "C:\\Penwell");
    // The path is the install folder, the default pack name and then the fixed template folders.
    EXPECT_EQ(data.GetFixedTemplateDir(), "C:\\Penwell\\Penwell 4.0\\Fixed\\Template");
}

TEST_F(InstallDataTest, VersionAndPackChooseTheKeysRead) {
    Set("Penwell", "CurrentVersion", "4.5");
    // This entry is a decoy: a lookup that ignored CurrentVersion would return C:\Old.
    Set("Penwell\\4.0", "InstallDir", "C:\\Old");
    Set("Penwell\\4.5", "InstallDir", "D:\\Pw");
    Set("Penwell\\4.5\\TemplatePack", "CurrentPack", "Legal Pack");
    Set("Penwell\\4.5\\TemplatePack\\Legal Pack", "TemplateSubDir", "Blue");
    // The clipart values sit directly under the company key, so the version plays no part in
    // finding them.
    Set("Clipart Gallery", "ClipartDir", "D:\\Art");
    Set("Clipart Gallery", "Path", "D:\\Art\\gallery.exe");
    EXPECT_EQ(data.GetVersion(), "4.5");
    EXPECT_EQ(data.GetInstallDir(), "D:\\Pw");
    EXPECT_EQ(data.GetCurrentPack(), "Legal Pack");
    EXPECT_EQ(data.GetTemplateSubDir(), "Blue");
    // The pack folder comes from the pack's name; the subfolder "Blue" does not enter into it.
    EXPECT_EQ(data.GetPackDir(), "D:\\Pw\\Legal Pack");
    EXPECT_EQ(data.GetFixedDir(), "D:\\Pw\\Legal Pack\\Fixed");
    EXPECT_EQ(data.GetClipartDir(), "D:\\Art");
    EXPECT_EQ(data.GetClipartProgram(), "D:\\Art\\gallery.exe");
}

TEST_F(InstallDataTest, SharedFolderGettersAppendTheirNames) {
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kWindowsKey, "CommonFilesDir", "C:\\Common"));
    // One buffer serves all five calls, so a getter has to start afresh and not append to what the
    // last one left.
    char buffer[MAX_PATH];
    EXPECT_STREQ(data.GetSharedDir(buffer, sizeof buffer), "C:\\Common\\Tallmark Shared");
    EXPECT_STREQ(data.GetUserInfoDir(buffer, sizeof buffer), "C:\\Common\\Tallmark Shared\\User Info");
    EXPECT_STREQ(data.GetUserInfoLibrary(buffer, sizeof buffer), "C:\\Common\\Tallmark Shared\\User Info\\VoViVo32.DLL");
    EXPECT_STREQ(data.GetAddressLibrary(buffer, sizeof buffer), "C:\\Common\\Tallmark Shared\\contactdesk.DLL");
    EXPECT_STREQ(data.GetBridgeLibrary(buffer, sizeof buffer), "C:\\Common\\Tallmark Shared\\cardbridge.dll");
}

TEST_F(InstallDataTest, ANameIsAppendedOnlyWhenItFitsWhole) {
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kWindowsKey, "CommonFilesDir", "C:\\Common"));
    const std::string userInfo = "C:\\Common\\Tallmark Shared\\User Info";
    // The folder has 35 characters and the library name with its backslash 13, so with the
    // terminating null exactly 49 bytes are needed.
    const int exact = static_cast<int>(userInfo.size() + 1 + std::string("\\VoViVo32.DLL").size());
    char buffer[MAX_PATH];
    EXPECT_STREQ(data.GetUserInfoLibrary(buffer, exact), (userInfo + "\\VoViVo32.DLL").c_str());
    // With 48 bytes the name is left off whole, and the caller gets the folder, not a truncated
    // file name.
    EXPECT_STREQ(data.GetUserInfoLibrary(buffer, exact - 1), userInfo.c_str());
    // Too small for the registry value itself: no folder at all.
    EXPECT_EQ(data.GetSharedDir(buffer, 5), nullptr);
}

TEST_F(InstallDataTest, NoCommonFilesValueGivesNoSharedFolder) {
    const CRegKey key = AfxRegOpenKey(HKEY_LOCAL_MACHINE, kWindowsKey, KEY_ALL_ACCESS);
    ASSERT_TRUE(key);
    RegDeleteValueA(key.Get(), "CommonFilesDir");
    char buffer[MAX_PATH] = "untouched";
    EXPECT_EQ(data.GetSharedDir(buffer, sizeof buffer), nullptr);
    // The missing folder is passed on as null; a bare library name is not returned in its place.
    EXPECT_EQ(data.GetAddressLibrary(buffer, sizeof buffer), nullptr);
}

TEST_F(InstallDataTest, FavoritesExpandsALeadingVariable) {
    char buffer[MAX_PATH];
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, kShellFolders, "Favorites", "%PW_TEST_PROFILE%\\Favorites"));
    // The variable is set for this process only, and removed again below to test the unexpanded
    // case.
    SetEnvironmentVariableA("PW_TEST_PROFILE", "C:\\users\\ada");
    EXPECT_STREQ(data.GetFavoritesDir(buffer, sizeof buffer), "C:\\users\\ada\\Favorites");
    EXPECT_EQ(data.GetFavoriteTemplatesDir(), "C:\\users\\ada\\Favorites\\Penwell");

    SetEnvironmentVariableA("PW_TEST_PROFILE", nullptr);
    // An unknown variable stays in the text as written.
    EXPECT_STREQ(data.GetFavoritesDir(buffer, sizeof buffer), "%PW_TEST_PROFILE%\\Favorites");

    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, kShellFolders, "Favorites", "D:\\Fav"));
    // Four bytes hold three characters and the terminator. The path is cut here, whereas
    // GetSharedDir returns null when its buffer is too small.
    EXPECT_STREQ(data.GetFavoritesDir(buffer, 4), "D:\\");  // at most the buffer
}

TEST_F(InstallDataTest, NoFavoritesValueGivesNull) {
    // Creating the key also opens an existing one, so the test does not depend on the account
    // already having it.
    const CRegKey key = AfxRegCreateKey(HKEY_CURRENT_USER, kShellFolders, KEY_ALL_ACCESS);
    ASSERT_TRUE(key);
    RegDeleteValueA(key.Get(), "Favorites");
    char buffer[MAX_PATH];
    EXPECT_EQ(data.GetFavoritesDir(buffer, sizeof buffer), nullptr);
    // The string form gives an empty text, not a lone "\Penwell".
    EXPECT_EQ(data.GetFavoriteTemplatesDir(), "");
}

// The search order is the pack's subfolder and then the plain template folder, with 0 returned
// when neither has the file.
TEST_F(InstallDataTest, FindFixedFilePrefersThePacksTemplateSubfolder) {
    // The temporary file is wanted only for its folder, which serves as the install folder.
    CTempFile install;
    const std::string fixed = install.Folder() + "\\Penwell 4.0\\Fixed\\Template";
    // Parents come before children because CreateDirectoryA makes one level at a time.
    for (const std::string dir : {"\\Penwell 4.0", "\\Penwell 4.0\\Fixed", "\\Penwell 4.0\\Fixed\\Template",
                                  "\\Penwell 4.0\\Fixed\\Template\\Blue"})
        CreateDirectoryA((install.Folder() + dir).c_str(), nullptr);
    Set("Penwell\\4.0", "InstallDir", install.Folder());
    WriteFileText(fixed + "\\letter.tmi", "plain");
    WriteFileText(fixed + "\\Blue\\letter.tmi", "blue");

    std::string out = "unchanged";
    // Only the file name of the given path counts; its folder is replaced by the fixed one.
    EXPECT_EQ(data.FindFixedFile("C:\\elsewhere\\letter.tmi", out), 1);
    EXPECT_EQ(out, fixed + "\\letter.tmi");  // no subfolder set

    // The setting may be stored with or without a final backslash, and both must give the same
    // path.
    for (const char* subDir : {"Blue", "Blue\\"}) {
        Set("Penwell\\4.0\\TemplatePack\\Penwell 4.0", "TemplateSubDir", subDir);
        EXPECT_EQ(data.FindFixedFile("C:\\elsewhere\\letter.tmi", out), 1) << subDir;
        EXPECT_EQ(out, fixed + "\\Blue\\letter.tmi") << subDir;
    }

    // No "Red" folder was created, so the search falls back to the plain one.
    Set("Penwell\\4.0\\TemplatePack\\Penwell 4.0", "TemplateSubDir", "Red");
    EXPECT_EQ(data.FindFixedFile("letter.tmi", out), 1);
    EXPECT_EQ(out, fixed + "\\letter.tmi");  // the subfolder lacks it

    // The output is reset so that a failed search can be seen to leave it alone.
    out = "unchanged";
    EXPECT_EQ(data.FindFixedFile("C:\\elsewhere\\memo.tmi", out), 0);
    EXPECT_EQ(out, "unchanged");
}

// The folder goes in just before the last component, whatever the depth of the path.
TEST_F(InstallDataTest, InsertingAFolderKeepsOneBackslashEachSide) {
    EXPECT_EQ(TmInsertFolder("D:\\Pack\\Fixed\\Template\\letter.tmi", "Blue"),
              "D:\\Pack\\Fixed\\Template\\Blue\\letter.tmi");
    EXPECT_EQ(TmInsertFolder("D:\\Pack\\letter.tmi", "Blue\\"), "D:\\Pack\\Blue\\letter.tmi");
}

TEST_F(InstallDataTest, UserSettingsLiveInTheWindowsDirectory) {
    // Asked of the system here, not of the product's own helper.
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    EXPECT_EQ(data.GetUserSettingsFile(), std::string(windows) + "\\da40.ini");
}

}  // namespace
