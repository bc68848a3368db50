// doclink.exe through COM against the word-processor host program, laid in
// the registry as each Word version lays itself: the macros it runs, what
// they read, clip art, and failures as the caller sees them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "framework/Handle.h"
#include "framework/OleDispatchDriver.h"
#include "framework/OleException.h"
#include "framework/OleInit.h"
#include "framework/WindowsFolder.h"
#include "tests/drivers/DoclinkTestWord.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

using namespace doclink_test;

const char kHostExe[] = "wordhost.exe";
// The host's classes, put back with the rest of its registration.
const char kHostClsids[][40] = {"{5E2A7C13-8B4D-4E61-9F3A-1C6D8E2B4A70}", "{5E2A7C14-8B4D-4E61-9F3A-1C6D8E2B4A70}"};
const DISPID kEditTemplate = 2, kFillTemplate = 3, kGetTags = 5, kInsertClipArt = 7;
const DISPID kWindowCount = 32826;



bool WaitForHostProcesses(size_t count, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (ProcessIdsOfProgram(kHostExe).size() != count) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

// A driver call's result, or the automation error it ended with.
struct CCallOutcome {
    long result = -99;
    bool raised = false;
    std::string description;
};
CCallOutcome Call(COleDispatchDriver& driver, DISPID id, const std::string& argument) {
    CCallOutcome outcome;
    try {
        outcome.result = driver.InvokeHelper(id, DISPATCH_METHOD, {CVariant(argument)}).ToLong();
    } catch (const COleDispatchException& e) {
        outcome.raised = true;
        outcome.description = e.m_strDescription;
    } catch (const CException& e) {
        outcome.raised = true;
        outcome.description = "not an automation exception: " + e.GetErrorMessage();
    }
    return outcome;
}

using TextList = std::vector<std::string>;

class DoclinkHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(m_ole.Result()));
        m_keys.clear();
        for (const char* key : {"word.basic", "Word.Application", "Word.Document.6"})
            m_keys.push_back(std::make_unique<CRegistrySnapshot>(HKEY_CLASSES_ROOT, key));
        for (const char* clsid : kHostClsids)
            m_keys.push_back(std::make_unique<CRegistrySnapshot>(HKEY_CLASSES_ROOT, std::string("CLSID\\") + clsid));
        m_keys.push_back(std::make_unique<CRegistrySnapshot>(HKEY_LOCAL_MACHINE, kAppPaths));
        for (const char* key : {"word.basic", "Word.Application", "Word.Document.6"})
            ASSERT_TRUE(DeleteRegistryTree(HKEY_CLASSES_ROOT, key));
        ASSERT_TRUE(DeleteRegistryTree(HKEY_LOCAL_MACHINE, kAppPaths));
        DeleteFileA(m_hooksPath.c_str());
        DeleteFileA(m_log.c_str());
        WriteProfileStringA("Extensions", "doc", nullptr);
        // The profile functions cache files; a flush makes them read afresh.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, "wordhost.ini");
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_log.c_str());
        ASSERT_TRUE(WritePrivateProfileStringA("Command Files", "DA40", m_command.c_str(), "zedave.ini"));
        ASSERT_TRUE(WritePrivateProfileStringA("Log", "File", m_log.c_str(), m_hooksPath.c_str()));
        ASSERT_EQ(0u, ProcessIdsOfProgram(kHostExe).size()) << "a host was left running";
        ASSERT_TRUE(m_driverRegistration.Ok());
        ASSERT_EQ(0, RunProgram(BinPath(kHostExe), "/RegServer"));
        // Long names with blanks, whose 8.3 forms differ.
        const std::string folder = m_command.Folder() + "\\Letters Of Today";
        CreateDirectoryA(folder.c_str(), nullptr);
        m_template = folder + "\\Letter Template.rtf";
        WriteFileText(m_template, "{\\rtf1\\ansi Dear [[Name]],\\par Yours}");
        m_picture = folder + "\\A Picture Of A Face.bmp";
        ASSERT_TRUE(CopyFileA(BinPath("quipface.bmp").c_str(), m_picture.c_str(), FALSE));
    }

    void TearDown() override {
        m_driver.ReleaseDispatch();
        EndHosts();
        RunProgram(BinPath(kHostExe), "/UnregServer");
        WaitUntilNoProcess(kDoclink.exe, 10000);
        // Puts back what the registration and the versions changed.
        m_keys.clear();
    }

    // The registry as each version's setup leaves it.
    void Install(Version version) {
        const std::string host = BinPath(kHostExe);
        for (const char* verb : {"new", "open", "print"})
            ASSERT_TRUE(SetRegistryText(HKEY_CLASSES_ROOT, std::string("Word.Document.6\\shell\\") + verb + "\\command",
                                        "", host));
        ASSERT_TRUE(WriteProfileStringA("Extensions", "doc", host.c_str()));
        if (version != Version::Word6) {
            ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kAppPaths, "", host));
        }
        if (version == Version::Word8) {
            ASSERT_TRUE(SetRegistryText(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", "", "Word.Application.8"));
        }
    }

    void StartDriver() {
        m_driver.CreateDispatch(kDoclink.progId);
        m_driverProcess = WaitForProcess(kDoclink.exe, 10000);
        ASSERT_NE(0u, m_driverProcess);
    }

    void WriteCommandFile(const std::string& rest = "") {
        WriteFileText(m_command.Path(), "[Template]\r\nTemplateFName=" + m_template + "\r\n" + rest);
    }

    // The macros the host ran, in order, and what one of them read.
    std::vector<std::string> MacrosRun() const {
        std::vector<std::string> names;
        const int count = std::stoi(IniValue(m_log, "Macros", "Num", "0"));
        for (int i = 1; i <= count; ++i) names.push_back(IniValue(m_log, "Macros", std::to_string(i)));
        return names;
    }
    std::string MacroRead(int run, const char* key) const {
        return IniValue(m_log, "Macro " + std::to_string(run), key, "(none)");
    }

    // The running host's active document as it would save it.
    std::string SavedDocument() {
        COleDispatchDriver basic;
        basic.CreateDispatch("word.basic");
        const std::string path = m_command.Folder() + "\\saved" + std::to_string(++m_saves) + ".rtf";
        CallNamed(basic, L"FileSaveAs", {CVariant(path)});
        return FileExists(path) ? ReadFileText(path) : std::string("(not saved)");
    }
    long DocumentCount() {
        COleDispatchDriver basic;
        basic.CreateDispatch("word.basic");
        return basic.InvokeHelper(kWindowCount, DISPATCH_METHOD | DISPATCH_PROPERTYGET).ToLong();
    }
    static CVariant CallNamed(COleDispatchDriver& object, const wchar_t* name, const std::vector<CVariant>& args) {
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        if (FAILED(object.GetDispatch()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
            throw COleException(DISP_E_UNKNOWNNAME);
        return object.InvokeHelper(id, DISPATCH_METHOD, args);
    }

    // Closes the host's window, or tells a hidden host to exit; one that
    // will not end is ended by its process id.
    void EndHosts() {
        if (ProcessIdsOfProgram(kHostExe).empty()) return;
        if (const HWND window = FindWindowA("OpusApp", nullptr)) PostMessageA(window, WM_CLOSE, 0, 0);
        if (WaitForHostProcesses(0, 3000)) return;
        try {
            COleDispatchDriver basic;
            basic.CreateDispatch("word.basic");
            CallNamed(basic, L"FileExit", {});
        } catch (const CException&) {
            // Gone while asked.
        }
        if (WaitForHostProcesses(0, 10000)) return;
        ADD_FAILURE() << "a host did not end";
        for (const DWORD id : ProcessIdsOfProgram(kHostExe)) {
            const CKernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
            if (process) TerminateProcess(process.Get(), 1);
        }
        WaitForHostProcesses(0, 5000);
    }

    COleInit m_ole;
    std::vector<std::unique_ptr<CRegistrySnapshot>> m_keys;
    CFileSnapshot m_winIni{AfxWindowsFolder() + "win.ini"};
    // Wine keeps WIN.INI [Extensions] in the registry instead.
    CRegistrySnapshot m_winIniExtensions{HKEY_CURRENT_USER,
                                         "Software\\Microsoft\\Windows NT\\CurrentVersion\\Extensions"};
    const std::string m_hooksPath = AfxWindowsFolder() + "wordhost.ini";
    CFileSnapshot m_hooks{m_hooksPath};
    CFileSnapshot m_zedave{AfxWindowsFolder() + "zedave.ini"};
    CRegisteredDriver m_driverRegistration{kDoclink};
    CTempFile m_command{"command.ini"};
    const std::string m_log = m_command.Folder() + "\\macros.log";
    std::string m_template, m_picture;
    COleDispatchDriver m_driver;
    DWORD m_driverProcess = 0;
    int m_saves = 0;
};

TEST_F(DoclinkHost, GetTagsThenFillTemplateRunTheMacrosInOrderWithTheirParameters) {
    for (const Version version : {Version::Word6, Version::Word7, Version::Word8}) {
        SCOPED_TRACE(Name(version));
        if (version != Version::Word6) {
            TearDown();
            SetUp();
        }
        Install(version);
        StartDriver();
        WriteCommandFile("[Macro Params]\r\nDone=1\r\n");
        const std::string expectedTemplate = version == Version::Word6 ? ShortForm(m_template) : m_template;
        CUiRobot robot(CUiRobot::PressOk, m_driverProcess);

        const CCallOutcome tags = Call(m_driver, kGetTags, m_command.Path());
        EXPECT_FALSE(tags.raised) << tags.description;
        EXPECT_EQ(0, tags.result);
        EXPECT_EQ(TextList{"pwGetTag"}, MacrosRun());
        EXPECT_EQ(expectedTemplate, MacroRead(1, "Template"));
        EXPECT_EQ("", MacroRead(1, "Layout"));
        EXPECT_EQ("0", MacroRead(1, "Done"));
        EXPECT_EQ("1", IniValue(m_command.Path(), "Template Tags", "Num")) << "pwGetTag listed the tag";
        EXPECT_EQ("1", IniValue(m_command.Path(), "Macro Params", "Done"));

        WriteFileText(m_command.Path(), ReadFileText(m_command.Path()) + "[Fill]\r\nName=Ada Lovelace\r\n");
        const CCallOutcome fill = Call(m_driver, kFillTemplate, m_command.Path());
        EXPECT_FALSE(fill.raised) << fill.description;
        EXPECT_EQ(0, fill.result);
        const TextList expected = version == Version::Word8 ? TextList{"pwGetTag", "SampleFind", "pwFill"}
                                                            : TextList{"pwGetTag", "pwFill"};
        EXPECT_EQ(expected, MacrosRun());
        for (int run = 2; run <= static_cast<int>(expected.size()); ++run)
            EXPECT_EQ(expectedTemplate, MacroRead(run, "Template")) << "run " << run;
        EXPECT_EQ(TextList{}, ui::MessageTexts(robot.Seen()));
        const std::string saved = SavedDocument();
        EXPECT_NE(std::string::npos, saved.find("Ada Lovelace")) << saved;
        EXPECT_EQ(std::string::npos, saved.find("[[Name]]")) << saved;
    }
}

TEST_F(DoclinkHost, AFailingMacroGivesMinusOneAfterItsNumberAndDescription) {
    Install(Version::Word7);
    ASSERT_TRUE(WritePrivateProfileStringA("Fail", "Macro", "PWGETTAG", m_hooksPath.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Fail", "Number", "1234", m_hooksPath.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Fail", "Description", "The template is locked", m_hooksPath.c_str()));
    StartDriver();
    WriteCommandFile();
    CUiRobot robot(CUiRobot::PressOk, m_driverProcess);
    const CCallOutcome tags = Call(m_driver, kGetTags, m_command.Path());
    EXPECT_FALSE(tags.raised) << tags.description;
    EXPECT_EQ(-1, tags.result);
    EXPECT_EQ(TextList{"ToolMacro call failed on pwGetTag in CTmAppDriver::GetTags()\nError code: 1234 - The "
                       "template is locked"},
              ui::MessageTexts(robot.Seen()));
}

TEST_F(DoclinkHost, EditTemplateOpensTheTemplateInTheHost) {
    Install(Version::Word6);
    StartDriver();
    WriteCommandFile("LayoutFName=0\r\n");
    const CCallOutcome edit = Call(m_driver, kEditTemplate, m_command.Path());
    EXPECT_FALSE(edit.raised) << edit.description;
    EXPECT_EQ(0, edit.result);
    EXPECT_EQ(1, DocumentCount());
    EXPECT_NE(std::string::npos, SavedDocument().find("[[Name]]"));
}

TEST_F(DoclinkHost, ClipArtGoesIntoANewDocumentAndAMinimisedHostIsRestored) {
    Install(Version::Word7);
    StartDriver();
    CUiRobot robot(CUiRobot::PressOk, m_driverProcess);
    // No host runs: the driver starts it, and it has no document open.
    const CCallOutcome first = Call(m_driver, kInsertClipArt, m_picture);
    EXPECT_FALSE(first.raised) << first.description;
    EXPECT_EQ(1, first.result);
    EXPECT_EQ("1", IniValue(m_command.Path(), "Startup", "started")) << "started with zedave.ini's command file";
    EXPECT_EQ(1, DocumentCount());

    const HWND word = FindWindowA("OpusApp", nullptr);
    ASSERT_TRUE(word);
    ShowWindow(word, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(word));
    const CCallOutcome second = Call(m_driver, kInsertClipArt, m_picture);
    EXPECT_FALSE(second.raised) << second.description;
    EXPECT_EQ(1, second.result);
    EXPECT_FALSE(IsIconic(word));
    EXPECT_EQ(1, DocumentCount()) << "the open document took it";
    const std::string saved = SavedDocument();
    size_t pictures = 0;
    for (size_t at = saved.find("\\pict"); at != std::string::npos; at = saved.find("\\pict", at + 1)) ++pictures;
    EXPECT_EQ(2u, pictures);
    EXPECT_EQ(TextList{}, ui::MessageTexts(robot.Seen()));
}

TEST_F(DoclinkHost, APictureTheHostCannotTakeGivesZeroAfterTheMessage) {
    Install(Version::Word8);
    StartDriver();
    const std::string notAPicture = m_command.Folder() + "\\Not A Picture.bmp";
    WriteFileText(notAPicture, "plain text");
    for (const std::string& picture : {notAPicture, m_command.Folder() + "\\No Such Picture.bmp"}) {
        SCOPED_TRACE(picture);
        CUiRobot robot(CUiRobot::PressOk, m_driverProcess);
        const CCallOutcome outcome = Call(m_driver, kInsertClipArt, picture);
        EXPECT_FALSE(outcome.raised) << outcome.description;
        EXPECT_EQ(0, outcome.result);
        EXPECT_EQ(TextList{"Can't insert clipart into Word"}, ui::MessageTexts(robot.Seen()));
    }
    EXPECT_EQ(std::string::npos, SavedDocument().find("\\pict"));
}

TEST_F(DoclinkHost, AFailedConnectionReachesTheCallerAsAnAutomationErrorWithItsMessage) {
    const std::string missing = "C:\\no such folder\\WINWORD.EXE";
    CLSID clsid;
    ASSERT_EQ(0, RunProgram(BinPath(kHostExe), "/UnregServer"));
    const HRESULT unregistered = CLSIDFromProgID(L"word.basic", &clsid);
    ASSERT_TRUE(FAILED(unregistered));
    struct Case {
        const char* name;
        bool wordWindow;
        std::string description;  // its beginning
    };
    const Case cases[] = {
        {"Word's program missing", false, "WinExec failed on " + missing + "\nError code: "},
        {"word.basic not registered", true,
         "CreateDispatch failed on word.basic\nError code: " + std::to_string(static_cast<int>(unregistered))},
    };
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kAppPaths, "", missing));
    StartDriver();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CHostWindow> word;
        if (c.wordWindow) word = std::make_unique<CHostWindow>("OpusApp");
        CUiRobot robot(CUiRobot::PressOk, m_driverProcess);
        const CCallOutcome outcome = Call(m_driver, kInsertClipArt, m_picture);
        EXPECT_TRUE(outcome.raised);
        EXPECT_EQ(c.description, outcome.description.substr(0, c.description.size())) << outcome.description;
        EXPECT_EQ(TextList{}, ui::MessageTexts(robot.Seen()));
    }
}

}  // namespace
