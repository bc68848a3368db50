// The setup stand-in's system files, MAPI profiles, address-control book and
// news home page: laid where their readers look, and removal giving back
// the system folder and the user's registry exactly as they were.
#include <gtest/gtest.h>

#include <string>
#include "framework/Handle.h"
#include "tests/outside/RegistryDump.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace {

const char kCompany[] = "Software\\Tallmark Software";
// The last part matches the Version=4.2 that Describe writes. The key lies under kCompany, so the
// snapshot, the clearing and the dumps of that tree cover it too.
const char kProductKey[] = "Software\\Tallmark Software\\Penwell\\4.2";
const char kMessaging[] = "Software\\Microsoft\\Windows Messaging Subsystem";
const char kProfiles[] = "Software\\Microsoft\\Windows Messaging Subsystem\\Profiles";
// A file of the tests' own in the system folder, never one of the system's.
const char kProbeName[] = "pwsetupsysprobe.dll";

// A missing path gives INVALID_FILE_ATTRIBUTES, which has every bit set, the directory bit
// included. Without the first test a path that does not exist would count as a folder. A plain
// file gives false.
bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Gives "<missing>" both when the key cannot be opened and when the value cannot be read, so a
// test cannot tell the two apart. The key is tested first, so a failed open is never queried.
std::string RegText(HKEY root, const std::string& path, const char* name) {
    char value[1024] = {};
    const CRegKey key = AfxRegOpenKey(root, path, KEY_QUERY_VALUE);
    return key && AfxRegQueryString(key.Get(), name, value, sizeof value) ? std::string(value) : "<missing>";
}

std::string SystemFolder() {
    char path[MAX_PATH] = {};
    GetSystemDirectoryA(path, MAX_PATH);
    return path;
}

// The setup program run from a folder of its own, beside the files it lays.
class SetupAddressTest : public ::testing::Test {
protected:
    // The members, snapshots included, are built before this runs, so what is cleared here was
    // already recorded. A failed ASSERT ends SetUp and skips the test's body, but TearDown still
    // runs.
    void SetUp() override {
        ASSERT_TRUE(CopyFileA(BinPath("pwsetup.exe").c_str(), (source + "\\pwsetup.exe").c_str(), FALSE));
        WriteFileText(source + "\\" + kProbeName, "the installation's copy");
        WriteFileText(source + "\\work.vcf", "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ann Work\r\nEND:VCARD\r\n");
        WriteFileText(source + "\\home.vcf", "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Bob Home\r\nEND:VCARD\r\n");
        WriteFileText(source + "\\book.csv", "First Name,Last Name\r\nAnn,Work\r\n");
        // The control's library is only laid, not registered: any file will do.
        WriteFileText(source + "\\addressctl.dll", "a library");
        ASSERT_TRUE(DeleteRegistryTree(HKEY_LOCAL_MACHINE, kCompany));
        ASSERT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, kMessaging));
        // The result is not checked, because the file is normally absent. Tests that need a system
        // file of before write one themselves.
        DeleteFileA(probe.c_str());
    }
    // Runs before the members are destroyed, so the description and the copied program are still
    // there. It also cleans up after a test that an ASSERT stopped early; where the test has
    // already removed, the result does not matter.
    void TearDown() override { Setup("remove"); }

    // The file lines come straight after the [Files] header and the sections follow them, so each
    // section must bring its own header and each line its own line end. Describe("", kSystemFile)
    // ends in "[Files]" and then "pwsetupsysprobe.dll=system".
    void Describe(const std::string& sections, const std::string& files = "") {
        WriteFileText(description.Path(), "[Product]\r\nVersion=4.2\r\nInstallDir=" + install + "\r\n[Files]\r\n" +
                                              files + sections);
    }
    // Returns the program's exit code: the tests expect 0 for success and 1 for a refused or
    // failed run. The path is quoted because a temporary folder's name may hold spaces.
    int Setup(const std::string& verb) {
        return RunProgram(source + "\\pwsetup.exe", verb + " \"" + description.Path() + "\"");
    }
    // What removal must give back outside the installation.
    std::string State() const {
        // One string holds both registry trees and the system file's text, so a single comparison
        // covers all three. The marker keeps an absent file apart from an empty one.
        return DumpTree(HKEY_LOCAL_MACHINE, kCompany) + DumpTree(HKEY_CURRENT_USER, kMessaging) +
               (FileExists(probe) ? ReadFileText(probe) : "<no system file>");
    }

    // Members are built in this order and destroyed in reverse. The snapshots come first, so they
    // see the registry before any change and are destroyed after the temporary files.
    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, kCompany};
    CRegistrySnapshot messaging{HKEY_CURRENT_USER, kMessaging};
    const std::string probe = SystemFolder() + "\\" + kProbeName;
    // Must stay below probe, which it is built from.
    CFileSnapshot systemFile{probe};
    CTempFile description{"install.ini"};
    CTempFile sourceFolder{"pwsetup.exe"};
    // Must stay below sourceFolder, as install must stay below description: each takes its folder
    // from a member already built.
    const std::string source = sourceFolder.Folder();
    const std::string install = description.Folder() + "\\Penwell";
};

// The name has to equal kProbeName, since SetUp writes the source copy under that one.
const char kSystemFile[] = "pwsetupsysprobe.dll=system\r\n";

TEST_F(SetupAddressTest, ASystemFileReplacedIsPutBackOnRemoval) {
    // The two copies hold different texts, so reading the file tells whose it is.
    WriteFileText(probe, "the system's own");
    const std::string before = State();
    Describe("", kSystemFile);
    ASSERT_EQ(Setup("install"), 0);
    EXPECT_EQ(ReadFileText(probe), "the installation's copy");
    ASSERT_EQ(Setup("remove"), 0);
    EXPECT_EQ(ReadFileText(probe), "the system's own");
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(IsFolder(install));
}

TEST_F(SetupAddressTest, ASystemFileThatWasNotThereGoesOnRemoval) {
    Describe("", kSystemFile);
    ASSERT_EQ(Setup("install"), 0);
    EXPECT_EQ(ReadFileText(probe), "the installation's copy");
    ASSERT_EQ(Setup("remove"), 0);
    // SetUp deleted the probe, so there is nothing to put back: removal has to delete the file,
    // and even an empty one left behind would fail here.
    EXPECT_FALSE(FileExists(probe));
    EXPECT_FALSE(IsFolder(install));
}

TEST_F(SetupAddressTest, ASecondInstallationKeepsTheFileOfBeforeTheFirst) {
    WriteFileText(probe, "the system's own");
    Describe("", kSystemFile);
    ASSERT_EQ(Setup("install"), 0);
    // The second run finds the installation's copy in the system folder. If it saved that as the
    // original, removal would put back "the installation's copy" instead of the system's own text.
    ASSERT_EQ(Setup("install"), 0);
    ASSERT_EQ(Setup("remove"), 0);
    EXPECT_EQ(ReadFileText(probe), "the system's own");
}

TEST_F(SetupAddressTest, AFailedInstallationPutsTheSystemFileBack) {
    WriteFileText(probe, "the system's own");
    const std::string before = State();
    // SetUp writes no absent.dll, so the installation cannot complete. The system file is listed
    // first, so that a setup working down the list has already replaced it when it fails.
    Describe("", std::string(kSystemFile) + "absent.dll=install\r\n");
    EXPECT_EQ(Setup("install"), 1);
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(IsFolder(install));
}

TEST_F(SetupAddressTest, ASystemFileInUseStaysLoggedForAnotherRemoval) {
    WriteFileText(probe, "the system's own");
    Describe("", kSystemFile);
    ASSERT_EQ(Setup("install"), 0);
    {
        // As a running program holds a library it loaded: nothing may write it.
        const CFileHandle held(
            CreateFileA(probe.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        // The handle shares reading only, so until the block ends Windows refuses to open the file
        // for writing or deleting.
        ASSERT_TRUE(held);
        std::string output;
        // Removal has to fail, and its output has to tell the user which file held it up and why.
        EXPECT_EQ(RunProgramOutput(source + "\\pwsetup.exe", "remove \"" + description.Path() + "\"", output), 1);
        EXPECT_NE(output.find(kProbeName), std::string::npos) << output;
        EXPECT_NE(output.find("in use"), std::string::npos) << output;
    }
    // Read after the block, once the handle is closed: the failed removal must have left the laid
    // copy whole.
    EXPECT_EQ(ReadFileText(probe), "the installation's copy");
    // This works only if the failed removal kept its record of the saved file. Once it succeeds
    // that record must go too, hence the check below for an empty company key.
    ASSERT_EQ(Setup("remove"), 0);
    EXPECT_EQ(ReadFileText(probe), "the system's own");
    EXPECT_FALSE(IsFolder(install));
    EXPECT_EQ(DumpTree(HKEY_LOCAL_MACHINE, kCompany), "<none>");
}

// Default is not a profile of its own: it names one of the others in the section.
const char kProfilesSection[] = "[MAPI Profiles]\r\nWork=work.vcf\r\nHome=home.vcf\r\nDefault=Work\r\n";

TEST_F(SetupAddressTest, ProfilesNameTheirCopiedVCardFiles) {
    Describe(kProfilesSection);
    ASSERT_EQ(Setup("install"), 0);
    const std::string profiles = kProfiles;
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, profiles, "DefaultProfile"), "Work");
    const struct {
        const char* profile;
        const char* file;
    } cases[] = {{"Work", "work.vcf"}, {"Home", "home.vcf"}};
    for (const auto& c : cases) {
        const std::string copy = install + "\\Address\\" + c.file;
        // The registry must hold the full path of the copy, not of the source: Work gives
        // Address\work.vcf below the installation folder.
        EXPECT_EQ(RegText(HKEY_CURRENT_USER, profiles + "\\" + c.profile, "AddressFile"), copy) << c.profile;
        EXPECT_EQ(ReadFileText(copy), ReadFileText(source + "\\" + c.file)) << c.file;
    }
}

TEST_F(SetupAddressTest, RemovalTakesTheProfilesItMadeAway) {
    const std::string before = State();
    Describe(kProfilesSection);
    ASSERT_EQ(Setup("install"), 0);
    // Shows that the dump does see the profiles. Without it the comparison after removal would
    // also pass if the installation had written nothing.
    ASSERT_NE(State(), before);
    ASSERT_EQ(Setup("remove"), 0);
    EXPECT_EQ(State(), before);
    // SetUp cleared this tree, so removal must take away the parent key as well, not just the
    // profiles under it.
    EXPECT_EQ(DumpTree(HKEY_CURRENT_USER, kMessaging), "<none>");
    EXPECT_FALSE(IsFolder(install));
}

TEST_F(SetupAddressTest, RemovalPutsBackTheProfilesThatWereThere) {
    const std::string profiles = kProfiles;
    // Other is a profile the description never mentions, and Work is one it overwrites. Note is a
    // value under Work that setup does not write, so it shows whether the old key comes back
    // whole.
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, profiles, "DefaultProfile", "Other"));
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, profiles + "\\Other", "AddressFile", "C:\\other.vcf"));
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, profiles + "\\Work", "AddressFile", "C:\\old-work.vcf"));
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, profiles + "\\Work", "Note", "kept"));
    const std::string before = State();
    Describe(kProfilesSection);
    ASSERT_EQ(Setup("install"), 0);
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, profiles, "DefaultProfile"), "Work");
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, profiles + "\\Work", "AddressFile"), install + "\\Address\\work.vcf");
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, profiles + "\\Other", "AddressFile"), "C:\\other.vcf");
    // Laid twice, as the demo does: the state before the first still comes back.
    ASSERT_EQ(Setup("install"), 0);
    // After two installations the saved state must still be that of before the first: the default
    // is Other again and Work points to C:\old-work.vcf.
    ASSERT_EQ(Setup("remove"), 0);
    EXPECT_EQ(State(), before);
}

TEST_F(SetupAddressTest, TheAddressControlsBookIsNamedBesideItsLibrary) {
    Describe("[Address Control]\r\nFile=book.csv\r\n", "addressctl.dll=install\r\n");
    ASSERT_EQ(Setup("install"), 0);
    const std::string book = install + "\\Address\\book.csv";
    EXPECT_EQ(ReadFileText(book), ReadFileText(source + "\\book.csv"));
    // The ini file takes the library's name and folder, and its entry holds the full path of the
    // copied book, not of the source.
    EXPECT_EQ(IniValue(install + "\\addressctl.ini", "Book", "File"), book);
    ASSERT_EQ(Setup("remove"), 0);
    // Setup wrote this file itself instead of copying it, so removal has to know of it separately.
    EXPECT_FALSE(FileExists(install + "\\addressctl.ini"));
    EXPECT_FALSE(IsFolder(install));
}

TEST_F(SetupAddressTest, UnreadableProfileAndBookLinesAreRefused) {
    const std::string before = State();
    const char* const sections[] = {
        "[MAPI Profiles]\r\nWork=work.vcf\r\nDefault=Home\r\n",      // a default of no profile here
        "[MAPI Profiles]\r\nWork=\r\n",                               // no file
        "[MAPI Profiles]\r\nWork=C:\\work.vcf\r\n",                   // not beside the setup program
        "[MAPI Profiles]\r\nWork\\Sub=work.vcf\r\n",                  // not one key
        "[MAPI Profiles]\r\nWork=absent.vcf\r\n",                     // missing
        "[Address Control]\r\nFile=book.csv\r\n",                     // no control's library
        "[Address Control]\r\nFile=absent.csv\r\n",                   // missing
    };
    for (const char* section : sections) {
        // Each case must fail for its own reason only. The absent.csv case gets the control's
        // library, so the missing book is what is wrong; the book.csv case gets none, so the
        // missing library is.
        Describe(section, std::string(section).find("absent.csv") != std::string::npos ? "addressctl.dll=install\r\n"
                                                                                        : "");
        EXPECT_EQ(Setup("install"), 1) << section;
        EXPECT_FALSE(IsFolder(install)) << section;
        // All the cases share one starting state, so a trace left by one would also upset those
        // after it.
        EXPECT_EQ(State(), before) << section;
    }
}

TEST_F(SetupAddressTest, AHomeAddressIsWrittenAsItIs) {
    Describe("[News]\r\nHomePage=http://news.example/\r\n");
    ASSERT_EQ(Setup("install"), 0);
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, kProductKey, "NewsHomePage"), "http://news.example/");
    // An address on the web has no file to copy, so no News folder may appear.
    EXPECT_FALSE(IsFolder(install + "\\News"));
}

TEST_F(SetupAddressTest, AHomePageInAFolderComesWithItsFolder) {
    // CreateDirectoryA makes only the last folder of a path, so pages has to exist before
    // pictures.
    CreateDirectoryA((source + "\\pages").c_str(), nullptr);
    CreateDirectoryA((source + "\\pages\\pictures").c_str(), nullptr);
    WriteFileText(source + "\\pages\\index.html", "<a href=\"more.html\">More</a>");
    WriteFileText(source + "\\pages\\more.html", "<img src=\"pictures\\sun.bmp\" alt=\"Sun\">");
    WriteFileText(source + "\\pages\\pictures\\sun.bmp", "BM");
    Describe("[News]\r\nHomePage=pages\\index.html\r\n");
    ASSERT_EQ(Setup("install"), 0);
    const std::string news = install + "\\News";
    // The source folder's own name is dropped: pages\index.html becomes News\index.html. What lies
    // below it keeps its place, so the relative links between the pages still work.
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, kProductKey, "NewsHomePage"), news + "\\index.html");
    for (const char* page : {"index.html", "more.html", "pictures\\sun.bmp"})
        EXPECT_EQ(ReadFileText(news + "\\" + page), ReadFileText(source + "\\pages\\" + page)) << page;
    ASSERT_EQ(Setup("remove"), 0);
    EXPECT_FALSE(IsFolder(install));
    EXPECT_EQ(DumpTree(HKEY_LOCAL_MACHINE, kCompany), "<none>");
}

TEST_F(SetupAddressTest, AHomePageBesideTheSetupProgramComesAlone) {
    WriteFileText(source + "\\home.html", "<h1>News</h1>");
    Describe("[News]\r\nHomePage=home.html\r\n");
    ASSERT_EQ(Setup("install"), 0);
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, kProductKey, "NewsHomePage"), install + "\\News\\home.html");
    EXPECT_EQ(ReadFileText(install + "\\News\\home.html"), "<h1>News</h1>");
    // The page's folder here is the setup program's own. Copying that folder whole, as for a page
    // in a folder, would bring the program and all the other sources along.
    EXPECT_FALSE(FileExists(install + "\\News\\pwsetup.exe"));
    ASSERT_EQ(Setup("remove"), 0);
    EXPECT_FALSE(IsFolder(install));
}

TEST_F(SetupAddressTest, AMissingHomePageLeavesNothingLaid) {
    // This test makes no pages folder, so both the page and its folder are missing.
    Describe("[News]\r\nHomePage=pages\\absent.html\r\n");
    EXPECT_EQ(Setup("install"), 1);
    EXPECT_FALSE(IsFolder(install));
    EXPECT_EQ(DumpTree(HKEY_LOCAL_MACHINE, kCompany), "<none>");
}

}  // namespace
