#include <gtest/gtest.h>

#include <memory>
#include <string>
#include "framework/Handle.h"
#include "framework/WindowsFolder.h"
#include "shared/WordProbes.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace {

const char kAppPaths[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinWord.Exe";
const char kDocument6[] = "Word.Document.6";
const char kCurVer[] = "Word.Application\\CurVer";

// A default value as a test lays it: text (terminated or not), a number,
// bytes; or no value at all. The system terminates a text value laid
// without its terminator, so such a value reads as its text and nothing
// past it.
struct Value {
    enum Kind { None, Text, Unterminated, Number, Bytes } kind = None;
    std::string data;
};
Value Text(const std::string& text) { return {Value::Text, text}; }
Value Unterminated(const std::string& text) { return {Value::Unterminated, text}; }
const Value kNone{};
const Value kNumber{Value::Number, ""};
const Value kBytes{Value::Bytes, "C:\\WINWORD.EXE"};

// A verb key: missing, present without "command", or with its value.
struct Verb {
    bool key = false;
    Value command;
};
const Verb kNoVerb{};
const Verb kVerbOnly{true, kNone};
Verb Command(const Value& value) { return {true, value}; }

struct ProbeCase {
    const char* name;
    Value appPath;
    Verb verbs[3];  // new, open, print
    Value curVer;
    const char* winIniDoc;  // null: no entry
    std::string program;
    std::string application;
    int word8;
};

void SetDefault(HKEY root, const std::string& path, const Value& value) {
    const CRegKey key = AfxRegCreateKey(root, path, KEY_SET_VALUE);
    ASSERT_TRUE(key) << path;
    if (value.kind == Value::None) return;
    LONG result = ERROR_SUCCESS;
    if (value.kind == Value::Number) {
        const DWORD number = 42;
        result = RegSetValueExA(key.Get(), nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    } else {
        const DWORD type = value.kind == Value::Bytes ? REG_BINARY : REG_SZ;
        const DWORD bytes = static_cast<DWORD>(value.data.size()) + (value.kind == Value::Text ? 1 : 0);
        result = RegSetValueExA(key.Get(), nullptr, 0, type, reinterpret_cast<const BYTE*>(value.data.c_str()), bytes);
    }
    ASSERT_EQ(ERROR_SUCCESS, result) << path;
}

const std::string kLong259(259, 'x');
const std::string kPath259 = "C:\\" + std::string(245, 'w') + "WINWORD.EXE";  // 259 characters
const std::string kPath260 = kPath259 + "x";
const std::string kIni260 = "C:\\" + std::string(243, 'w') + "WINWORD.EXE /n";  // 260 characters
const std::string kIni261 = kIni260 + "x";
const std::string kCurVer512 = "Word.Application.8" + std::string(494, ' ');

const ProbeCase kCases[] = {
    {"nothing installed", kNone, {}, kNone, nullptr, "", "", 0},
    {"App Paths with arguments", Text("C:\\Word\\WINWORD.EXE /n"), {}, kNone, nullptr, "C:\\Word\\WINWORD.EXE",
     "C:\\Word\\WINWORD.EXE /n", 0},
    {"App Paths in lower case is kept whole", Text("c:\\word\\winword.exe /n"), {}, kNone, nullptr,
     "c:\\word\\winword.exe /n", "c:\\word\\winword.exe /n", 0},
    {"mixed case is no match", Text("C:\\Word\\WinWord.Exe /n"), {}, kNone, nullptr, "C:\\Word\\WinWord.Exe /n",
     "C:\\Word\\WinWord.Exe /n", 0},
    {"the last occurrence counts", Text("C:\\WINWORD.EXE\\WINWORD.EXE /n"), {}, kNone, nullptr,
     "C:\\WINWORD.EXE\\WINWORD.EXE", "C:\\WINWORD.EXE\\WINWORD.EXE /n", 0},
    {"App Paths before the verbs", Text("C:\\A\\WINWORD.EXE"), {Command(Text("C:\\B\\WINWORD.EXE"))}, kNone,
     nullptr, "C:\\A\\WINWORD.EXE", "C:\\A\\WINWORD.EXE", 0},
    {"new verb's command", kNone, {Command(Text("C:\\W6\\WINWORD.EXE /n")), Command(Text("C:\\Open\\WINWORD.EXE"))},
     kNone, "C:\\Ini\\WINWORD.EXE ^.DOC", "C:\\W6\\WINWORD.EXE", "", 0},
    {"new verb without command decides", kNone, {kVerbOnly, Command(Text("C:\\Open\\WINWORD.EXE"))}, kNone,
     "C:\\Ini\\WINWORD.EXE ^.DOC", "", "", 0},
    {"open verb when new is missing", kNone, {kNoVerb, Command(Text("C:\\Open\\WINWORD.EXE %1"))}, kNone, nullptr,
     "C:\\Open\\WINWORD.EXE", "", 0},
    {"print verb alone", kNone, {kNoVerb, kNoVerb, Command(Text("C:\\Print\\WINWORD.EXE /p"))}, kNone, nullptr,
     "C:\\Print\\WINWORD.EXE", "", 0},
    {"WIN.INI when no verb key opens", kNone, {}, kNone, "C:\\Ini\\WINWORD.EXE ^.DOC", "C:\\Ini\\WINWORD.EXE", "",
     0},
    {"WIN.INI in lower case is kept whole", kNone, {}, kNone, "c:\\ini\\winword.exe ^.doc",
     "c:\\ini\\winword.exe ^.doc", "", 0},
    {"WIN.INI entry of 260 characters", kNone, {}, kNone, kIni260.c_str(), kIni260.substr(0, 257), "", 0},
    {"WIN.INI entry too long", kNone, {}, kNone, kIni261.c_str(), "", "", 0},
    {"Word 8", Text("C:\\W8\\WINWORD.EXE"), {}, Text("Word.Application.8"), nullptr, "C:\\W8\\WINWORD.EXE",
     "C:\\W8\\WINWORD.EXE", 1},
    {"Word 8 in another case", Text("C:\\W8\\WINWORD.EXE"), {}, Text("WORD.application.8"), nullptr,
     "C:\\W8\\WINWORD.EXE", "C:\\W8\\WINWORD.EXE", 1},
    {"a later Word counts as 6/7", Text("C:\\W9\\WINWORD.EXE"), {}, Text("Word.Application.9"), nullptr,
     "C:\\W9\\WINWORD.EXE", "C:\\W9\\WINWORD.EXE", 0},
    {"Word 8 needs App Paths", kNone, {Command(Text("C:\\W8\\WINWORD.EXE"))}, Text("Word.Application.8"), nullptr,
     "C:\\W8\\WINWORD.EXE", "", 0},
    {"CurVer as a number", Text("C:\\W8\\WINWORD.EXE"), {}, kNumber, nullptr, "C:\\W8\\WINWORD.EXE",
     "C:\\W8\\WINWORD.EXE", 0},
    {"CurVer longer than 512 bytes", Text("C:\\W8\\WINWORD.EXE"), {}, Text(kCurVer512), nullptr,
     "C:\\W8\\WINWORD.EXE", "C:\\W8\\WINWORD.EXE", 0},
    {"CurVer laid unterminated", Text("C:\\W8\\WINWORD.EXE"), {}, Unterminated("Word.Application.8"), nullptr,
     "C:\\W8\\WINWORD.EXE", "C:\\W8\\WINWORD.EXE", 1},
    {"App Paths of 259 characters", Text(kPath259), {}, kNone, nullptr, kPath259, kPath259, 0},
    {"App Paths too long falls to the verbs", Text(kPath260), {Command(Text("C:\\W6\\WINWORD.EXE"))}, kNone,
     nullptr, "C:\\W6\\WINWORD.EXE", "", 0},
    {"App Paths as a number", kNumber, {kNoVerb, Command(Text("C:\\Open\\WINWORD.EXE"))}, kNone, nullptr,
     "C:\\Open\\WINWORD.EXE", "", 0},
    {"App Paths as bytes", kBytes, {}, kNone, "C:\\Ini\\WINWORD.EXE", "C:\\Ini\\WINWORD.EXE", "", 0},
    {"App Paths laid unterminated", Unterminated("C:\\Word\\WINWORD.EXE /n"), {}, kNone, nullptr,
     "C:\\Word\\WINWORD.EXE", "C:\\Word\\WINWORD.EXE /n", 0},
    {"App Paths empty", Text(""), {Command(Text("C:\\W6\\WINWORD.EXE"))}, kNone, nullptr, "C:\\W6\\WINWORD.EXE",
     "", 0},
    {"command too long, no later verb", kNone, {Command(Text(kLong259 + "x")), Command(Text("C:\\O\\WINWORD.EXE"))},
     kNone, "C:\\Ini\\WINWORD.EXE", "", "", 0},
    {"command as a number", kNone, {Command(kNumber)}, kNone, "C:\\Ini\\WINWORD.EXE", "", "", 0},
    {"command laid unterminated", kNone, {Command(Unterminated("C:\\W6\\WINWORD.EXE"))}, kNone, nullptr,
     "C:\\W6\\WINWORD.EXE", "", 0},
};

class WordProbes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DeleteRegistryTree(HKEY_LOCAL_MACHINE, kAppPaths));
        ASSERT_TRUE(DeleteRegistryTree(HKEY_CLASSES_ROOT, kDocument6));
        ASSERT_TRUE(DeleteRegistryTree(HKEY_CLASSES_ROOT, "Word.Application"));
        // Fails when there is nothing to remove: what counts is what is read after.
        WriteProfileStringA("Extensions", "doc", nullptr);
        char doc[8] = {};
        ASSERT_EQ(0u, GetProfileStringA("Extensions", "doc", "", doc, sizeof doc));
    }

    void Lay(const ProbeCase& c) {
        if (c.appPath.kind != Value::None) SetDefault(HKEY_LOCAL_MACHINE, kAppPaths, c.appPath);
        const char* const names[] = {"new", "open", "print"};
        for (int i = 0; i < 3; ++i) {
            if (!c.verbs[i].key) continue;
            const std::string verb = std::string(kDocument6) + "\\shell\\" + names[i];
            SetDefault(HKEY_CLASSES_ROOT, verb, kNone);
            if (c.verbs[i].command.kind != Value::None)
                SetDefault(HKEY_CLASSES_ROOT, verb + "\\command", c.verbs[i].command);
        }
        if (c.curVer.kind != Value::None) SetDefault(HKEY_CLASSES_ROOT, kCurVer, c.curVer);
        if (c.winIniDoc) {
            ASSERT_TRUE(WriteProfileStringA("Extensions", "doc", c.winIniDoc));
        }
    }

    // Put back, in reverse order, at the end.
    CFileSnapshot m_winIni{AfxWindowsFolder() + "win.ini"};
    // Wine keeps WIN.INI [Extensions] in the registry instead.
    CRegistrySnapshot m_winIniExtensions{HKEY_CURRENT_USER,
                                         "Software\\Microsoft\\Windows NT\\CurrentVersion\\Extensions"};
    CRegistrySnapshot m_appPaths{HKEY_LOCAL_MACHINE, kAppPaths};
    CRegistrySnapshot m_document6{HKEY_CLASSES_ROOT, kDocument6};
    CRegistrySnapshot m_wordClass{HKEY_CLASSES_ROOT, "Word.Application"};
};

TEST_F(WordProbes, ReadTheRegistryAndWinIniInTheirOrder) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Lay(c);
        EXPECT_EQ(c.program, TmWordProgramPath());
        EXPECT_EQ(c.application, TmWordAppPath());
        EXPECT_EQ(c.word8, TmIsWord8());
    }
}

TEST_F(WordProbes, NoRunningWordWithoutItsClass) {
    EXPECT_FALSE(TmRunningWord());
}

}  // namespace
