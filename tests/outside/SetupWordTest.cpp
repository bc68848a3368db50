// The setup stand-in's [Word] section: each version laid as Word's probes
// read it, the host registered, and removal giving the registry and WIN.INI
// back exactly as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "framework/Handle.h"
#include "framework/OleInit.h"
#include "framework/Text.h"
#include "framework/WindowsFolder.h"
#include "shared/WordProbes.h"
#include "tests/outside/RegistryDump.h"
#include "tests/outside/SetupProbe.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace {

const char kCompany[] = "Software\\Tallmark Software";
const char kAppPaths[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths";
const char kWinWord[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinWord.Exe";
const char kDocument6[] = "Word.Document.6";
const char kWordClass[] = "Word.Application";
const char kWordBasic[] = "word.basic";
const char* const kVerbs[] = {"new", "open", "print"};
// Where the system keeps WIN.INI [Extensions] when the section is mapped
// to the registry, as Wine's prefix maps it; removing the mapping's value
// puts the section back in the file.
const char kExtensionsKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Extensions";
// Only the value named "extensions" under this key matters here: it decides whether the profile
// functions take [Extensions] from the registry or from win.ini.
const char kWinIniMapping[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping\\win.ini";

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit included, so without the
    // first test a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A key's default value, or "<missing>".
std::string DefaultText(HKEY root, const std::string& path) {
    char value[1024] = {};
    const CRegKey key = AfxRegOpenKey(root, path, KEY_QUERY_VALUE);
    // A key that cannot be opened and a value that cannot be read give the same text, so a test
    // can expect an absent entry with a plain comparison.
    return key && AfxRegQueryString(key.Get(), "", value, sizeof value) ? std::string(value) : "<missing>";
}

std::string VerbCommand(const char* verb) {
    return DefaultText(HKEY_CLASSES_ROOT, std::string(kDocument6) + "\\shell\\" + verb + "\\command");
}

// WIN.INI [Extensions] doc, or "<missing>".
std::string ExtensionsDoc() {
    char value[1024] = {};
    // Read through the profile function, so the answer comes from wherever the section is kept at
    // the moment. The default text tells an absent entry from an empty one, which would come back
    // as "".
    GetProfileStringA("Extensions", "doc", "<missing>", value, sizeof value);
    return value;
}

std::string WinIniPath() { return AfxWindowsFolder() + "win.ini"; }

// The setup program with a description of its own; Word's keys, WIN.INI and
// the registration probe's key put back whatever a test did.
class SetupWordTest : public ::testing::Test {
protected:
    // The snapshot members are built before this runs, so they hold the state from before these
    // deletions and bring it back. The tests then start with no trace of an earlier Word in the
    // keys listed here; word.basic is not among them.
    void SetUp() override {
        ASSERT_TRUE(CreateDirectoryA(hostFolder.c_str(), nullptr));
        ASSERT_TRUE(CopyFileA(SETUP_PROBE_EXE, standIn.c_str(), FALSE));
        const struct {
            HKEY root;
            const char* path;
        } keys[] = {{HKEY_LOCAL_MACHINE, kCompany},
                    {HKEY_LOCAL_MACHINE, kWinWord},
                    {HKEY_CLASSES_ROOT, kDocument6},
                    {HKEY_CLASSES_ROOT, kWordClass},
                    {HKEY_CURRENT_USER, kSetupProbeKey}};
        for (const auto& key : keys) ASSERT_TRUE(DeleteRegistryTree(key.root, key.path)) << key.path;
        RemoveDoc();
    }
    // Runs while the description file still exists, as members are destroyed only afterwards. The
    // result is not checked, because most tests have already removed the product or never got it
    // installed.
    void TearDown() override { Setup("remove"); }

    static void RemoveDoc() {
        // Fails when there is nothing to remove: what counts is what is read after.
        WriteProfileStringA("Extensions", "doc", nullptr);
        ASSERT_EQ(ExtensionsDoc(), "<missing>");
    }
    // [Extensions] in win.ini itself, from now on.
    static void KeepExtensionsInTheFile() {
        const CRegKey mapping = AfxRegOpenKey(HKEY_LOCAL_MACHINE, kWinIniMapping, KEY_SET_VALUE);
        ASSERT_TRUE(mapping);
        // ERROR_FILE_NOT_FOUND is accepted below because the section is then already unmapped.
        // There is no way back within a test: only the extensionsMapping snapshot restores the
        // value.
        const LONG rc = RegDeleteValueA(mapping.Get(), "extensions");
        ASSERT_TRUE(rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND) << rc;
        // The entry was cleared where the section was kept before; win.ini may hold a doc line of
        // its own, which becomes visible only now.
        RemoveDoc();
    }

    void Describe(const std::string& word) const {
        // The word text is appended as it stands, so a test can pass a malformed section. Each
        // call replaces the whole description, and the next run of the setup program reads the new
        // one.
        WriteFileText(description.Path(), "[Product]\r\nVersion=4.2\r\nInstallDir=" + install + "\r\n" + word);
    }
    void DescribeWord(const std::string& version, const std::string& host) const {
        Describe("[Word]\r\nVersion=" + version + "\r\nPath=" + host + "\r\n");
    }
    // Gives the setup program's exit code, 0 for success; what it printed is dropped unless the
    // caller passes a string for it.
    int Setup(const std::string& verb, std::string* output = nullptr) const {
        std::string ignored;
        return RunProgramOutput(BinPath("pwsetup.exe"), verb + " \"" + description.Path() + "\"",
                                output ? *output : ignored);
    }
    // What removal must give back.
    static std::string State() {
        // One string for everything, so a single comparison finds any leftover or lost entry. Both
        // places where [Extensions] can live are included, and win.ini goes in whole, so damage to
        // neighbouring entries shows as well.
        return DumpTree(HKEY_LOCAL_MACHINE, kCompany) + DumpTree(HKEY_LOCAL_MACHINE, kAppPaths) +
               DumpTree(HKEY_CLASSES_ROOT, kDocument6) + DumpTree(HKEY_CLASSES_ROOT, kWordClass) +
               DumpTree(HKEY_CLASSES_ROOT, kWordBasic) + DumpTree(HKEY_CURRENT_USER, kSetupProbeKey) +
               DumpTree(HKEY_CURRENT_USER, kExtensionsKey) + "win.ini:\n" + ReadFileText(WinIniPath());
    }

    // Put back, in reverse order, at the end.
    CFileSnapshot winIni{WinIniPath()};
    // Declared ahead of the registry snapshots, hence destroyed after them: the mapping returns
    // once the section's own key has been restored, and win.ini itself comes last.
    CRegistryValueSnapshot extensionsMapping{HKEY_LOCAL_MACHINE, kWinIniMapping, "extensions"};
    CRegistrySnapshot extensions{HKEY_CURRENT_USER, kExtensionsKey};
    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, kCompany};
    CRegistrySnapshot appPaths{HKEY_LOCAL_MACHINE, kAppPaths};
    CRegistrySnapshot document6{HKEY_CLASSES_ROOT, kDocument6};
    CRegistrySnapshot wordClass{HKEY_CLASSES_ROOT, kWordClass};
    CRegistrySnapshot wordBasic{HKEY_CLASSES_ROOT, kWordBasic};
    CRegistrySnapshot probe{HKEY_CURRENT_USER, kSetupProbeKey};
    // Must stay above the three paths below, which are initialised from its folder in the order of
    // declaration.
    CTempFile description{"install.ini"};
    // Only named here, not created: the tests take its absence after a removal or a refused
    // install as proof that no product folder was left.
    const std::string install = description.Folder() + "\\Penwell";
    // A blank in the folder: the entries still hold the path plain.
    const std::string hostFolder = description.Folder() + "\\Word Host";
    // Records its registration under the probe's key.
    const std::string standIn = hostFolder + "\\setupprobe.exe";
};

// What tells the versions apart: 6 has neither an App Paths entry nor a CurVer, 7 adds App Paths,
// 8 adds both. The field word8 is the exact number expected from TmIsWord8 and also selects the
// expected CurVer.
const struct VersionCase {
    const char* version;
    bool appPaths;
    int word8;
} kVersions[] = {
    {"6", false, 0},
    {"7", true, 0},
    {"8", true, 1},
};

// The mapped case has to come first, since a test cannot restore the mapping after
// KeepExtensionsInTheFile has removed it.
const struct StorageCase {
    const char* name;
    bool inFile;
} kStorages[] = {
    {"WIN.INI mapped to the registry", false},
    {"WIN.INI in its file", true},
};

TEST_F(SetupWordTest, EachVersionIsWhatTheProbesFindAndRemovalGivesAllBack) {
    for (const auto& storage : kStorages) {
        if (storage.inFile) KeepExtensionsInTheFile();
        // Taken after the switch of storage, which itself changes what State reads; taken earlier,
        // it would never match again.
        const std::string before = State();
        for (const auto& c : kVersions) {
            SCOPED_TRACE(std::string(storage.name) + ", Version=" + c.version);
            DescribeWord(c.version, standIn);
            ASSERT_EQ(Setup("install"), 0);
            // For version 6 this probe finds nothing while the next one still gives the host, so
            // the program path must then come from entries other than App Paths.
            EXPECT_EQ(TmWordAppPath(), c.appPaths ? standIn : "");
            EXPECT_EQ(TmWordProgramPath(), standIn);
            EXPECT_EQ(TmIsWord8(), c.word8);
            for (const char* verb : kVerbs) EXPECT_EQ(VerbCommand(verb), standIn) << verb;
            EXPECT_EQ(ExtensionsDoc(), standIn);
            EXPECT_EQ(DefaultText(HKEY_LOCAL_MACHINE, kWinWord), c.appPaths ? standIn : "<missing>");
            EXPECT_EQ(DefaultText(HKEY_CLASSES_ROOT, std::string(kWordClass) + "\\CurVer"),
                      c.word8 ? "Word.Application.8" : "<missing>");
            // Registered from where it lies.
            EXPECT_EQ(DefaultText(HKEY_CURRENT_USER, std::string(kSetupProbeKey) + "\\exe"), standIn);
            // Removing between versions keeps the App Paths and CurVer entries of one from being
            // mistaken for those of the next.
            ASSERT_EQ(Setup("remove"), 0);
            EXPECT_EQ(State(), before);
            EXPECT_EQ(ExtensionsDoc(), "<missing>");
            EXPECT_FALSE(IsFolder(install));
        }
    }
}

TEST_F(SetupWordTest, WhatWasThereBeforeComesBack) {
    const std::string oldWord = "C:\\Old Word\\WINWORD.EXE";
    for (const auto& storage : kStorages) {
        SCOPED_TRACE(storage.name);
        if (storage.inFile) KeepExtensionsInTheFile();
        ASSERT_TRUE(WriteProfileStringA("Extensions", "doc", (oldWord + " ^.DOC").c_str()));
        // An entry the setup has no business with: it must survive in the same section as the
        // replaced doc.
        ASSERT_TRUE(WriteProfileStringA("Extensions", "txt", "notepad.exe ^.txt"));
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kWinWord, "", oldWord));
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kWinWord, "Path", "C:\\Old Word"));
        ASSERT_TRUE(SetRegistryText(HKEY_CLASSES_ROOT, kDocument6, "", "Old Word Document"));
        // Only "open" has a command beforehand. Removal must therefore restore this one but delete
        // those of "new" and "print".
        ASSERT_TRUE(SetRegistryText(HKEY_CLASSES_ROOT, std::string(kDocument6) + "\\shell\\open\\command", "",
                                    oldWord + " /n"));
        ASSERT_TRUE(
            SetRegistryText(HKEY_CLASSES_ROOT, std::string(kDocument6) + "\\DefaultIcon", "", oldWord + ",1"));
        // A version other than 8, so TmIsWord8 has to change from 0 to 1 on installing and back to
        // 0 on removal.
        ASSERT_TRUE(
            SetRegistryText(HKEY_CLASSES_ROOT, std::string(kWordClass) + "\\CurVer", "", "Word.Application.9"));
        const std::string before = State();
        DescribeWord("8", standIn);
        ASSERT_EQ(Setup("install"), 0);
        EXPECT_EQ(ExtensionsDoc(), standIn);
        EXPECT_EQ(TmWordAppPath(), standIn);
        EXPECT_EQ(TmIsWord8(), 1);
        for (const char* verb : kVerbs) EXPECT_EQ(VerbCommand(verb), standIn) << verb;
        // Laid twice, as the demo does: the state before the first still comes back.
        ASSERT_EQ(Setup("install"), 0);
        // One removal undoes both installs. Had the second install saved the state it found, the
        // host's entries would come back here instead of the old Word's.
        ASSERT_EQ(Setup("remove"), 0);
        EXPECT_EQ(State(), before);
        EXPECT_EQ(ExtensionsDoc(), oldWord + " ^.DOC");
        // The bare path is expected, although the old doc entry ends in " ^.DOC" and the old open
        // command in " /n".
        EXPECT_EQ(TmWordProgramPath(), oldWord);
        EXPECT_EQ(TmIsWord8(), 0);
    }
}

TEST_F(SetupWordTest, ABadWordSectionIsRefusedWithNothingLaid) {
    const std::string before = State();
    // Each case gives the lines below [Word] and a part of the expected message. The version is
    // matched as text, so "8.0" is refused although it equals 8; an absent and an empty Path are
    // reported alike, and a folder does not count as a program.
    const struct {
        std::string word;
        std::string message;
    } cases[] = {
        {"Version=9\r\nPath=" + standIn, "[Word] Version \"9\" is not 6, 7 or 8"},
        {"Version=8.0\r\nPath=" + standIn, "[Word] Version \"8.0\" is not 6, 7 or 8"},
        {"Path=" + standIn, "[Word] Version \"\" is not 6, 7 or 8"},
        {"Version=7", "[Word] Path is missing"},
        {"Version=7\r\nPath=", "[Word] Path is missing"},
        {"Version=6\r\nPath=setupprobe.exe", "[Word] Path is not a full path: setupprobe.exe"},
        {"Version=6\r\nPath=" + hostFolder + "\\absent.exe",
         "the Word host program " + hostFolder + "\\absent.exe does not exist"},
        {"Version=6\r\nPath=" + hostFolder, "the Word host program " + hostFolder + " does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        Describe("[Word]\r\n" + c.word + "\r\n");
        std::string output;
        EXPECT_EQ(Setup("install", &output), 1);
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_EQ(State(), before);
        EXPECT_FALSE(IsFolder(install));
    }
}

TEST_F(SetupWordTest, AFailedRegistrationLeavesNothingLaid) {
    // A program that ends with 2 on /RegServer: the setup program itself.
    const std::string failing = hostFolder + "\\pwsetup.exe";
    // The copy is a real program at a full path, so the description passes the checks of the
    // previous test and the failure arises only at registration.
    ASSERT_TRUE(CopyFileA(BinPath("pwsetup.exe").c_str(), failing.c_str(), FALSE));
    const std::string before = State();
    DescribeWord("8", failing);
    std::string output;
    // The setup program answers with its own 1, not with the 2 of the program it started.
    EXPECT_EQ(Setup("install", &output), 1);
    EXPECT_NE(output.find("/RegServer"), std::string::npos) << output;
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(IsFolder(install));
}

#ifdef WORDHOST_BUILT
// The word-processor host itself: both its classes found by their names
// once laid, none of them left after removal. Its unregistration takes its
// class keys whole: a CurVer that was there comes back all the same.
TEST_F(SetupWordTest, TheHostIsRegisteredAndUnregistered) {
    const COleInit ole;
    ASSERT_TRUE(SUCCEEDED(ole.Result()));
    const std::string host = BinPath("wordhost.exe");
    CLSID clsid{};
    // SetUp does not clear word.basic, so a host registered beforehand would make the checks below
    // meaningless; the test stops here in that case.
    for (const char* progId : {kWordBasic, kWordClass})
        ASSERT_FALSE(SUCCEEDED(CLSIDFromProgID(AfxWide(progId).c_str(), &clsid))) << progId << " is registered";
    ASSERT_TRUE(SetRegistryText(HKEY_CLASSES_ROOT, std::string(kWordClass) + "\\CurVer", "", "Word.Application.9"));
    const std::string before = State();
    DescribeWord("8", host);
    ASSERT_EQ(Setup("install"), 0);
    EXPECT_EQ(TmWordProgramPath(), host);
    EXPECT_EQ(TmIsWord8(), 1);
    std::vector<std::string> classKeys;
    for (const char* progId : {kWordBasic, kWordClass}) {
        SCOPED_TRACE(progId);
        ASSERT_TRUE(SUCCEEDED(CLSIDFromProgID(AfxWide(progId).c_str(), &clsid)));
        // Collected while the host is registered: after removal the ProgID keys no longer lead to
        // the class ids.
        classKeys.push_back("CLSID\\" + DefaultText(HKEY_CLASSES_ROOT, std::string(progId) + "\\CLSID"));
        const std::string server = DefaultText(HKEY_CLASSES_ROOT, classKeys.back() + "\\LocalServer32");
        // Searched for rather than compared, so quotes or switches around the path do not matter.
        EXPECT_NE(server.find(host), std::string::npos) << server;
    }
    ASSERT_EQ(Setup("remove"), 0);
    EXPECT_EQ(State(), before);
    for (const auto& key : classKeys) EXPECT_EQ(DumpTree(HKEY_CLASSES_ROOT, key), "<none>") << key;
    for (const char* progId : {kWordBasic, kWordClass})
        EXPECT_FALSE(SUCCEEDED(CLSIDFromProgID(AfxWide(progId).c_str(), &clsid))) << progId;
}
#endif

}  // namespace
