/*
 * Runs the setup program as a process of its own and checks where each file destination leads,
 * what goes into the registry, and that servers are registered from the place they were laid. The
 * fixture gathers the program and its files in a source folder, clears the product's keys and
 * dumps the registry. Each test then writes a description, installs, and compares files and
 * values, or the whole dump after a removal or a failure. Many expected places are asked of the
 * installation settings class, so writer and reader are checked against each other. Teardown
 * removes with the description as last written.
 */
#include <gtest/gtest.h>

#include <string>
#include "framework/Handle.h"
#include "shared/InstallData.h"
#include "tests/outside/RegistryDump.h"
#include "tests/outside/SetupProbe.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace {

const char kCompany[] = "Software\\Tallmark Software";
const char kProductKey[] = "Software\\Tallmark Software\\Penwell\\4.2";
const char kGalleryKey[] = "Software\\Tallmark Software\\Clipart Gallery";

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A text value, or "<missing>".
std::string RegText(HKEY root, const std::string& path, const char* name) {
    char value[1024] = {};
    const CRegKey key = AfxRegOpenKey(root, path, KEY_QUERY_VALUE);
    return key && AfxRegQueryString(key.Get(), name, value, sizeof value) ? std::string(value) : "<missing>";
}

// What removal must give back: the product's keys and the probes'.
std::string RegistryState() {
    // Two roots are needed: setup writes the product's keys for the machine, while the probes
    // record themselves under the current user.
    return DumpTree(HKEY_LOCAL_MACHINE, kCompany) + DumpTree(HKEY_CURRENT_USER, kSetupProbeKey);
}

// The setup program run from a folder of its own, beside the files it lays:
// the registration probes, the gallery, a picture and an information file.
class SetupRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared folder belongs to the whole machine, not to the test's temporary folder.
        // Going on over a real installation would mix its files with the test's, and removal could
        // take them.
        ASSERT_FALSE(IsFolder(shared)) << "an installation is already laid";
        for (const char* name : {"pwsetup.exe", "clipview.dll", "sun.wmf"})
            ASSERT_TRUE(CopyFileA(BinPath(name).c_str(), (source + "\\" + name).c_str(), FALSE)) << name;
        // The build gives the probes' paths. They are copied under fixed names because the
        // description lines refer to them by these.
        ASSERT_TRUE(CopyFileA(SETUP_PROBE_EXE, (source + "\\setupprobe.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA(SETUP_PROBE_DLL, (source + "\\setupprobe.dll").c_str(), FALSE));
        WriteFileText(source + "\\invoice.tmi", "[Info]\r\n");
        // A prefix without the product (other tests may leave an empty
        // company key); the snapshots put back what was there.
        ASSERT_TRUE(DeleteRegistryTree(HKEY_LOCAL_MACHINE, kCompany));
        // Taken after the clearing, so it is the state that removal and failed installations have
        // to return to.
        before = RegistryState();
    }
    // Also undoes a test that an ASSERT stopped halfway. The description file still exists here,
    // since members are destroyed later.
    void TearDown() override { Setup("remove"); }

    // Only builds the text; the test writes it. The product lines land inside [Product], before
    // the [Pack] header, so each must end its line or it would run into that header. The file
    // lines likewise continue [Files].
    std::string Description(const std::string& product, const std::string& files) const {
        return "[Product]\r\nVersion=4.2\r\nInstallDir=" + install + "\r\n" + product +
               "[Pack]\r\nName=Office Pack\r\n[Clipart]\r\nClipartDir=" + install + "\\Clipart\r\nPath=" + install +
               "\\Gallery\r\n[Files]\r\n" + files;
    }

    int Setup(const std::string& verb) {
        return RunProgram(source + "\\pwsetup.exe", verb + " \"" + description.Path() + "\"");
    }

    // The snapshots are declared first, so they are taken before any change and destroyed after
    // the temporary files. source and install must follow the members they take their folders
    // from.
    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, kCompany};
    CRegistrySnapshot probes{HKEY_CURRENT_USER, kSetupProbeKey};
    CTempFile description{"install.ini"};
    CTempFile sourceFolder{"pwsetup.exe"};
    const std::string source = sourceFolder.Folder();
    const std::string install = description.Folder() + "\\Penwell";
    const std::string shared = CommonFilesShared();
    std::string before;

private:
    static std::string CommonFilesShared() {
        char buffer[MAX_PATH] = {};
        // An empty text means that the settings give no shared folder.
        return CTmInstallData().GetSharedDir(buffer, sizeof buffer) ? std::string(buffer) : std::string();
    }
};

// Covers the five destinations: gallery, clipart, fixedtemplate, install and shared. The last two
// also carry the register option, once for a program and once for a library.
const char kAllFiles[] =
    "clipview.dll=gallery\r\nsun.wmf=clipart\r\ninvoice.tmi=fixedtemplate\r\n"
    "setupprobe.exe=install,register\r\nsetupprobe.dll=shared,register\r\n";

TEST_F(SetupRegistrationTest, ClipArtFolderAndScanMessageGoUnderTheProductKey) {
    WriteFileText(description.Path(), Description("ScanDisableMsg=Scanning is switched off here.\r\n", kAllFiles));
    ASSERT_EQ(Setup("install"), 0);
    // The one ClipartDir line of the description has to reach two keys, the product's here and the
    // gallery's below.
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, kProductKey, "ClipartDir"), install + "\\Clipart");
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, kProductKey, "ScanDisableMsg"), "Scanning is switched off here.");
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, kGalleryKey, "ClipartDir"), install + "\\Clipart");
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, kGalleryKey, "Path"), install + "\\Gallery");
}

TEST_F(SetupRegistrationTest, NoScanMessageGivenWritesNone) {
    WriteFileText(description.Path(), Description("", kAllFiles));
    ASSERT_EQ(Setup("install"), 0);
    // Left out means no value at all: an empty one would read as "" and fail here.
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, kProductKey, "ScanDisableMsg"), "<missing>");
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, kProductKey, "ClipartDir"), install + "\\Clipart");
}

TEST_F(SetupRegistrationTest, EachDestinationIsWhereItsReaderLooks) {
    WriteFileText(description.Path(), Description("", kAllFiles));
    ASSERT_EQ(Setup("install"), 0);
    // The paths come from what the readers return after the installation, not from the
    // description. In this description Path is a folder, so GetClipartProgram gives the Gallery
    // folder and clipview.dll is looked for inside it.
    CTmInstallData data;
    const struct {
        std::string path;
    } cases[] = {
        {data.GetClipartProgram() + "\\clipview.dll"},
        {RegText(HKEY_LOCAL_MACHINE, kProductKey, "ClipartDir") + "\\Template\\sun.wmf"},
        {data.GetFixedTemplateDir() + "\\invoice.tmi"},
        {data.GetInstallDir() + "\\setupprobe.exe"},
        {shared + "\\setupprobe.dll"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(FileExists(c.path)) << c.path;
        // Copied whole.
        const std::string name = c.path.substr(c.path.find_last_of('\\') + 1);
        // The name is what follows the last backslash, so a path ending in \Template\sun.wmf is
        // compared with sun.wmf in the source folder.
        EXPECT_EQ(ReadFileText(c.path), ReadFileText(source + "\\" + name)) << c.path;
    }
}

TEST_F(SetupRegistrationTest, ServersAreRegisteredFromWhereTheyWereLaid) {
    WriteFileText(description.Path(), Description("", kAllFiles));
    ASSERT_EQ(Setup("install"), 0);
    const std::string probes = kSetupProbeKey;
    // A probe records the path of its own module, so this shows which copy was run: one started
    // from the source folder would have recorded that path. The empty name reads the key's default
    // value, where the probe writes it.
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, probes + "\\exe", ""), install + "\\setupprobe.exe");
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, probes + "\\dll", ""), shared + "\\setupprobe.dll");
}

TEST_F(SetupRegistrationTest, RemoveUnregistersAndGivesBackTheRegistryAndFiles) {
    WriteFileText(description.Path(), Description("ScanDisableMsg=Off.\r\n", kAllFiles));
    ASSERT_EQ(Setup("install"), 0);
    // Makes sure the dump notices an installation, or the equality after removal would prove
    // nothing.
    ASSERT_NE(RegistryState(), before);
    ASSERT_EQ(Setup("remove"), 0);
    EXPECT_EQ(RegistryState(), before);
    EXPECT_FALSE(IsFolder(install));
    // SetUp made sure this folder was absent, so removal has to take the folder itself and not
    // just the library in it.
    EXPECT_FALSE(IsFolder(shared));
    // The sources stay.
    for (const char* name : {"clipview.dll", "sun.wmf", "invoice.tmi", "setupprobe.exe", "setupprobe.dll"})
        EXPECT_TRUE(FileExists(source + "\\" + name)) << name;
}

TEST_F(SetupRegistrationTest, AFailedRegistrationLeavesNothingLaidOrRegistered) {
    // The gallery library has no DllRegisterServer.
    WriteFileText(description.Path(),
                  Description("", "setupprobe.exe=install,register\r\nclipview.dll=shared,register\r\n"));
    // The program's line comes first, so its registration may already be made when the library's
    // fails. The dump includes the probes' key, so a registration not undone shows up in the next
    // check.
    EXPECT_EQ(Setup("install"), 1);
    EXPECT_EQ(RegistryState(), before);
    EXPECT_FALSE(IsFolder(install));
    EXPECT_FALSE(IsFolder(shared));
}

TEST_F(SetupRegistrationTest, UnreadableFileLinesAreRefused) {
    const struct {
        const char* clipart;
        const char* files;
    } cases[] = {
        {"", "sun.wmf=clipart,register\r\n"},            // not a program or library
        {"", "setupprobe.dll=shared,regist\r\n"},        // not the one option
        {"", "setupprobe.dll=shared register\r\n"},      // unknown destination
        {"[Clipart]\r\n", "sun.wmf=clipart\r\n"},        // no clip-art folder
        {"[Clipart]\r\n", "clipview.dll=gallery\r\n"},   // no gallery folder
    };
    for (const auto& c : cases) {
        const std::string head = "[Product]\r\nInstallDir=" + install + "\r\n";
        // An empty clipart field stands for a full section with both folders, so that only the
        // file line is at fault. The last two cases give a bare [Clipart] header instead, which
        // leaves their destination without a folder.
        const std::string clipart =
            *c.clipart ? c.clipart : "[Clipart]\r\nClipartDir=" + install + "\\Clipart\r\nPath=" + install + "\r\n";
        WriteFileText(description.Path(), head + clipart + "[Files]\r\n" + c.files);
        EXPECT_EQ(Setup("install"), 1) << c.files;
        EXPECT_FALSE(IsFolder(install)) << c.files;
        // Nothing may be registered even for a moment's leftover, since the next case is compared
        // with the same dump.
        EXPECT_EQ(RegistryState(), before) << c.files;
    }
}

}  // namespace
