#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "framework/Handle.h"
#include "framework/OleInit.h"
#include "framework/Text.h"
#include "framework/WindowsFolder.h"
#include "shared/TmAppException.h"
#include "shared/WordHost.h"
#include "shared/WordProbes.h"
#include "tests/shared/FakeWord.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace {

const char kAppPaths[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinWord.Exe";
// Classes of this test's fakes.
const CLSID kFakeWordBasic = {0x5a1c0e31, 0x7d42, 0x4b8e, {0x9c, 0x11, 0x2f, 0x60, 0x3a, 0x44, 0x81, 0x01}};
const CLSID kFakeApplication = {0x5a1c0e31, 0x7d42, 0x4b8e, {0x9c, 0x11, 0x2f, 0x60, 0x3a, 0x44, 0x81, 0x02}};
const DISPID kToolsMacro = 0xD7;

std::string ClsidText(REFCLSID clsid) {
    wchar_t text[64] = {};
    StringFromGUID2(clsid, text, 64);
    return AfxNarrow(text);
}

HRESULT ProgIdStatus(const char* progId) {
    CLSID clsid;
    return CLSIDFromProgID(AfxWide(progId).c_str(), &clsid);
}

// A hidden top-level window of Word's class, as a running Word shows; made
// and destroyed on the calling thread.
class CWordWindow {
public:
    CWordWindow() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OpusApp";
        RegisterClassA(&windowClass);  // already there after the first
        m_window.Reset(CreateWindowA("OpusApp", "Word", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                     windowClass.hInstance, nullptr));
    }
    HWND Get() const { return m_window.Get(); }
    void Close() { m_window.Reset(); }

private:
    CWindowHandle m_window;
};

// The file a start probe appends its command line to; empty when it never ran.
std::string Runs(const std::string& program) {
    const std::string marker = program + ".ran";
    return FileExists(marker) ? ReadFileText(marker) : std::string();
}

int CountLines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// What Word's side does after a start, from a thread of its own: once the
// started program has run, after the given delays it writes [Startup]
// started = 1 and shows Word's window (or, with lockFile, holds the command
// file open for itself alone and shows the window).
class CWordArrival {
public:
    struct Plan {
        DWORD windowAfterMs;
        DWORD startedAfterMs;
        bool showWindow = true;
        bool lockFile = false;
    };
    CWordArrival(const std::string& program, const std::string& commandFile, Plan plan)
        : m_stop(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          m_thread([this, program, commandFile, plan] { Run(program, commandFile, plan); }) {}
    ~CWordArrival() {
        SetEvent(m_stop.Get());
        m_thread.join();
    }
    CWordArrival(const CWordArrival&) = delete;
    CWordArrival& operator=(const CWordArrival&) = delete;

private:
    void Run(const std::string& program, const std::string& commandFile, const Plan& plan) {
        while (Runs(program).empty())
            if (WaitForSingleObject(m_stop.Get(), 20) == WAIT_OBJECT_0) return;
        CFileHandle held;
        CWordWindow window;
        window.Close();
        const DWORD start = GetTickCount();
        bool started = false, shown = false;
        while (WaitForSingleObject(m_stop.Get(), 10) == WAIT_TIMEOUT) {
            const DWORD elapsed = GetTickCount() - start;
            if (!started && !plan.lockFile && elapsed >= plan.startedAfterMs) {
                WritePrivateProfileStringA("Startup", "started", "1", commandFile.c_str());
                started = true;
            }
            if (!shown && plan.showWindow && elapsed >= plan.windowAfterMs) {
                if (plan.lockFile)
                    held.Reset(CreateFileA(commandFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
                window = CWordWindow();
                shown = true;
            }
        }
    }

    CKernelHandle m_stop;
    std::thread m_thread;
};

class TmWordHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(m_ole.Result()));
        ASSERT_TRUE(DeleteRegistryTree(HKEY_LOCAL_MACHINE, kAppPaths));
        ASSERT_TRUE(DeleteRegistryTree(HKEY_CLASSES_ROOT, "Word.Document.6"));
        ASSERT_TRUE(DeleteRegistryTree(HKEY_CLASSES_ROOT, "Word.Application"));
        ASSERT_TRUE(DeleteRegistryTree(HKEY_CLASSES_ROOT, "word.basic"));
        // Fails when there is nothing to remove: what counts is what is read after.
        WriteProfileStringA("Extensions", "doc", nullptr);
        char doc[8] = {};
        ASSERT_EQ(0u, GetProfileStringA("Extensions", "doc", "", doc, sizeof doc));
        ASSERT_TRUE(m_basicClass.Registered());
        ASSERT_TRUE(m_applicationClass.Registered());
    }

    void InstallWord67(const std::string& program) {
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kAppPaths, "", program));
    }
    void InstallWord8() {
        InstallWord67("C:\\Word8\\WINWORD.EXE");
        ASSERT_TRUE(SetRegistryText(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", "", "Word.Application.8"));
    }
    void RegisterFakeWordBasic() {
        ASSERT_TRUE(SetRegistryText(HKEY_CLASSES_ROOT, "word.basic\\CLSID", "", ClsidText(kFakeWordBasic)));
    }
    void RegisterFakeApplication() {
        ASSERT_TRUE(
            SetRegistryText(HKEY_CLASSES_ROOT, "Word.Application\\CLSID", "", ClsidText(kFakeApplication)));
    }
    // A copy of the start probe at the given place in the temp folder.
    std::string PlaceProbe(const std::string& relative) {
        const std::string path = m_commandFile.Folder() + "\\" + relative;
        const size_t slash = path.rfind('\\');
        CreateDirectoryA(path.substr(0, slash).c_str(), nullptr);
        EXPECT_TRUE(CopyFileA(START_PROBE_EXE, path.c_str(), FALSE)) << path;
        return path;
    }
    std::string Started() { return IniValue(m_commandFile.Path(), "Startup", "started", "(none)"); }

    // Put back, in reverse order, at the end.
    COleInit m_ole;
    CFileSnapshot m_winIni{AfxWindowsFolder() + "win.ini"};
    // Wine keeps WIN.INI [Extensions] in the registry instead.
    CRegistrySnapshot m_winIniExtensions{HKEY_CURRENT_USER,
                                         "Software\\Microsoft\\Windows NT\\CurrentVersion\\Extensions"};
    CRegistrySnapshot m_appPaths{HKEY_LOCAL_MACHINE, kAppPaths};
    CRegistrySnapshot m_document6{HKEY_CLASSES_ROOT, "Word.Document.6"};
    CRegistrySnapshot m_wordClass{HKEY_CLASSES_ROOT, "Word.Application"};
    CRegistrySnapshot m_wordBasicClass{HKEY_CLASSES_ROOT, "word.basic"};
    CTempFile m_commandFile;
    CFakeWordLog m_log;
    CFakeWordClass m_basicClass{kFakeWordBasic, CFakeWordClass::Kind::WordBasic, m_log};
    CFakeWordClass m_applicationClass{kFakeApplication, CFakeWordClass::Kind::Application, m_log};
    CTmWordHost m_host;
};

TEST_F(TmWordHost, NamesTheApplicationAndItsExtensions) {
    struct {
        const char* name;
        std::string (CTmWordHost::*member)();
        const char* expected;
    } const cases[] = {
        {"GetAppName", &CTmWordHost::GetAppName, "Microsoft Word 6.0 / 7.0"},
        {"GetTemplateExt", &CTmWordHost::GetTemplateExt, "DOC"},
        {"GetDocumentExt", &CTmWordHost::GetDocumentExt, "DOC"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, (m_host.*c.member)()) << c.name;
}

TEST_F(TmWordHost, IsInstalledWhenTheProgramPathIsKnown) {
    EXPECT_EQ(0, m_host.IsInstalled());
    ASSERT_TRUE(WriteProfileStringA("Extensions", "doc", "C:\\W6\\WINWORD.EXE ^.DOC"));
    EXPECT_EQ(1, m_host.IsInstalled());
}

TEST_F(TmWordHost, Word67WithItsWindowOpenIsNotStartedAndRunsMacrosWithNineArguments) {
    const std::string program = PlaceProbe("Word\\WINWORD.EXE");
    InstallWord67(program);
    RegisterFakeWordBasic();
    const CWordWindow word;
    ASSERT_TRUE(word.Get());

    EXPECT_EQ(1, m_host.Connect(m_commandFile.Path()));
    EXPECT_FALSE(FileExists(m_commandFile.Path())) << "no [Startup] written";
    EXPECT_EQ("", Runs(program));
    EXPECT_EQ(1, m_log.created);

    EXPECT_EQ(1, m_host.RunMacro("pwGetTag", m_commandFile.Path()));
    EXPECT_EQ(2, m_log.created) << "Connect takes a fresh WordBasic";
    ASSERT_EQ(1u, m_log.calls.size());
    const CFakeWordLog::Call& call = m_log.calls[0];
    EXPECT_EQ(kToolsMacro, call.id);
    EXPECT_EQ(DISPATCH_METHOD, call.flags);
    const std::vector<std::pair<VARTYPE, std::string>> expected = {
        {VT_BSTR, "pwGetTag"}, {VT_BOOL, "true"},  {VT_BOOL, "false"}, {VT_I2, "0"},    {VT_BOOL, "false"},
        {VT_BOOL, "false"},    {VT_BSTR, ""},      {VT_BSTR, ""},      {VT_BOOL, "false"},
    };
    ASSERT_EQ(expected.size(), call.arguments.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, call.arguments[i].type) << "argument " << i + 1;
        EXPECT_EQ(expected[i].second, call.arguments[i].value) << "argument " << i + 1;
    }
    EXPECT_EQ(1, m_host.Disconnect());
    EXPECT_FALSE(FileExists(m_commandFile.Path()));
}

TEST_F(TmWordHost, EachFailedStepRaisesItsCode) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int code;
        std::function<bool(int)> errorCode;
        DWORD systemError;
        std::string subject;
        std::string started;  // [Startup] started afterwards
    };
    const std::string missing = "C:\\no such folder\\WINWORD.EXE";
    CFileHandle held;
    std::unique_ptr<CWordWindow> word;
    const HRESULT noWordBasic = ProgIdStatus("word.basic");
    const HRESULT noApplication = ProgIdStatus("Word.Application");
    ASSERT_TRUE(FAILED(noWordBasic));
    const Case cases[] = {
        {"WinExec fails", [&] { InstallWord67(missing); }, 0, [](int e) { return e >= 0 && e < 32; }, 0, missing,
         "0"},
        {"command file not writable",
         [&] {
             WriteFileText(m_commandFile.Path(), "[Startup]\r\nstarted=1\r\n");
             held.Reset(CreateFileA(m_commandFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                    nullptr));
             ASSERT_TRUE(held);
         },
         9, [](int e) { return e == 0; }, ERROR_SHARING_VIOLATION, m_commandFile.Path(), "1"},
        {"word.basic not registered", [&] { word = std::make_unique<CWordWindow>(); }, 10,
         [&](int e) { return e == static_cast<int>(noWordBasic); }, 0, "word.basic", "(none)"},
        {"Word.Application not registered", [&] { InstallWord8(); }, 10,
         [&](int e) { return e == static_cast<int>(noApplication); }, 0, "Word.Application", "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        DeleteFileA(m_commandFile.c_str());
        c.arrange();
        try {
            m_host.Connect(m_commandFile.Path());
            ADD_FAILURE() << "no exception";
        } catch (const CTmAppException& e) {
            EXPECT_EQ(c.code, e.GetOperation());
            EXPECT_TRUE(c.errorCode(e.GetErrorCode())) << e.GetErrorCode();
            EXPECT_EQ(c.systemError, e.GetSystemError());
            EXPECT_EQ(c.subject, e.GetSubject());
        }
        held.Reset();
        word.reset();
        EXPECT_EQ(c.started, Started());
    }
}

TEST_F(TmWordHost, MacroErrorsCarryWordsNumberOrElseItsStatus) {
    struct {
        WORD number;
        SCODE status;
        const char* description;
        int code;
    } const cases[] = {
        {1234, 0, "Unknown command, subroutine or function", 1234},
        {0, static_cast<SCODE>(0x800A0005), "Invalid procedure call", static_cast<int>(0x800A0005)},
    };
    InstallWord67("C:\\Word\\WINWORD.EXE");
    RegisterFakeWordBasic();
    const CWordWindow word;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        m_log.raiseCode = c.number;
        m_log.raiseStatus = c.status;
        m_log.raiseDescription = c.description;
        try {
            m_host.RunMacro("pwFill", m_commandFile.Path());
            ADD_FAILURE() << "no exception";
        } catch (const CTmAppException& e) {
            EXPECT_EQ(11, e.GetOperation());
            EXPECT_EQ(c.code, e.GetErrorCode());
            EXPECT_EQ("pwFill", e.GetSubject());
            EXPECT_EQ(c.description, e.GetOperationText());
        }
    }
}

// The program path has a blank and "Word.exe" lies where an unquoted
// command line would find it first.
TEST_F(TmWordHost, Word67StartsTheProgramQuotedAndWaitsForItsWindowAndStarted) {
    struct {
        const char* name;
        DWORD windowAfterMs;
        DWORD startedAfterMs;
    } const cases[] = {
        {"both at once", 0, 0},
        {"started before the window", 1500, 0},
        {"window before started", 0, 1500},
    };
    const std::string program = PlaceProbe("Word Host\\WINWORD.EXE");
    const std::string decoy = PlaceProbe("Word.exe");
    InstallWord67(program);
    RegisterFakeWordBasic();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA((program + ".ran").c_str());
        m_log.created = 0;
        const CWordArrival arrival(program, m_commandFile.Path(), {c.windowAfterMs, c.startedAfterMs});
        const DWORD before = GetTickCount();
        EXPECT_EQ(1, m_host.Connect(m_commandFile.Path()));
        const DWORD elapsed = GetTickCount() - before;
        EXPECT_GE(elapsed, std::max(c.windowAfterMs, c.startedAfterMs));
        EXPECT_LT(elapsed, 15000u);
        EXPECT_EQ(1, CountLines(Runs(program)));
        EXPECT_EQ("\"" + program + "\"\r\n", Runs(program));
        EXPECT_EQ("", Runs(decoy));
        EXPECT_EQ(1, m_log.created);
        EXPECT_EQ("1", Started());
    }
}

// A window of this thread whose message, served during the wait, makes a
// second Connect.
class CReentry {
public:
    explicit CReentry(CTmWordHost& host, const std::string& commandFile) : m_host(host), m_commandFile(commandFile) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "WordHostTestReentry";
        RegisterClassA(&windowClass);
        m_window.Reset(CreateWindowA(windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     windowClass.hInstance, nullptr));
        SetWindowLongPtrA(m_window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    HWND Get() const { return m_window.Get(); }

    int result = -1;
    bool windowOnReturn = false;
    std::string failure;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<CReentry*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message != WM_APP || !self) return DefWindowProcA(window, message, wParam, lParam);
        try {
            self->result = self->m_host.Connect(self->m_commandFile);
            self->windowOnReturn = FindWindowA("OpusApp", nullptr) != nullptr;
        } catch (const CTmAppException& e) {
            self->failure = "code " + std::to_string(e.GetOperation());
        } catch (...) {
            self->failure = "exception";
        }
        return 0;
    }

    CTmWordHost& m_host;
    std::string m_commandFile;
    CWindowHandle m_window;
};

TEST_F(TmWordHost, AConnectServedDuringAStartWaitsForItInsteadOfStartingAgain) {
    const std::string program = PlaceProbe("Word Host\\WINWORD.EXE");
    InstallWord67(program);
    RegisterFakeWordBasic();
    CReentry reentry(m_host, m_commandFile.Path());
    ASSERT_TRUE(reentry.Get());
    ASSERT_TRUE(PostMessageA(reentry.Get(), WM_APP, 0, 0));
    const CWordArrival arrival(program, m_commandFile.Path(), {1000, 1000});

    EXPECT_EQ(1, m_host.Connect(m_commandFile.Path()));
    EXPECT_EQ("", reentry.failure);
    EXPECT_EQ(1, reentry.result);
    EXPECT_TRUE(reentry.windowOnReturn) << "the inner Connect waited for Word";
    EXPECT_EQ(1, CountLines(Runs(program)));
    EXPECT_EQ(1, m_log.created) << "the outer Connect kept the inner's WordBasic";
}

TEST_F(TmWordHost, AFailedReadOfStartedRaisesCode8) {
    const std::string program = PlaceProbe("Word\\WINWORD.EXE");
    InstallWord67(program);
    RegisterFakeWordBasic();
    CWordArrival::Plan plan{0, 0};
    plan.lockFile = true;
    const CWordArrival arrival(program, m_commandFile.Path(), plan);
    try {
        m_host.Connect(m_commandFile.Path());
        ADD_FAILURE() << "no exception";
    } catch (const CTmAppException& e) {
        EXPECT_EQ(8, e.GetOperation());
        EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), e.GetSystemError());
        EXPECT_EQ(m_commandFile.Path(), e.GetSubject());
    }
}

TEST_F(TmWordHost, AWord67ThatNeverShowsItsWindowIsWaitedFor25Seconds) {
    const std::string program = PlaceProbe("Word\\WINWORD.EXE");
    InstallWord67(program);
    RegisterFakeWordBasic();
    CWordArrival::Plan plan{0, 0};
    plan.showWindow = false;
    const CWordArrival arrival(program, m_commandFile.Path(), plan);
    const DWORD before = GetTickCount();
    EXPECT_EQ(1, m_host.Connect(m_commandFile.Path()));
    const DWORD elapsed = GetTickCount() - before;
    EXPECT_GE(elapsed, 25000u);
    EXPECT_LT(elapsed, 28000u);
    EXPECT_EQ(1, m_log.created) << "WordBasic is created anyway";
}

TEST_F(TmWordHost, Word8IsCreatedShownAndMadeAfreshOnceItsWindowIsGone) {
    InstallWord8();
    RegisterFakeApplication();
    auto word = std::make_unique<CWordWindow>();
    ASSERT_EQ(1, TmIsWord8());

    EXPECT_EQ(1, m_host.Connect(m_commandFile.Path()));
    EXPECT_EQ(1, m_log.created);
    EXPECT_TRUE(m_log.visible);
    EXPECT_EQ(1, m_host.RunMacro("SampleFind", m_commandFile.Path()));
    EXPECT_EQ(1, m_log.created) << "the WordBasic held is used";
    ASSERT_EQ(3u, m_log.calls.size());
    EXPECT_EQ(0x17, m_log.calls[0].id);
    EXPECT_EQ(1, m_log.calls[1].id);
    EXPECT_EQ(kToolsMacro, m_log.calls[2].id);
    ASSERT_FALSE(m_log.calls[2].arguments.empty());
    EXPECT_EQ("SampleFind", m_log.calls[2].arguments[0].value);

    // Word ended: what is held belongs to it.
    word.reset();
    m_log.visible = false;
    EXPECT_EQ(1, m_host.Connect(m_commandFile.Path()));
    EXPECT_EQ(2, m_log.created);
    EXPECT_TRUE(m_log.visible);
    EXPECT_FALSE(FileExists(m_commandFile.Path())) << "Word 8 has no [Startup] handshake";
}

// An object in the running object table while it lives.
class CActiveObject {
public:
    CActiveObject(IDispatch* object, REFCLSID clsid) {
        if (FAILED(RegisterActiveObject(object, clsid, ACTIVEOBJECT_STRONG, &m_cookie))) m_cookie = 0;
    }
    ~CActiveObject() {
        if (m_cookie) RevokeActiveObject(m_cookie, nullptr);
    }
    CActiveObject(const CActiveObject&) = delete;
    CActiveObject& operator=(const CActiveObject&) = delete;
    bool Registered() const { return m_cookie != 0; }

private:
    DWORD m_cookie = 0;
};

TEST_F(TmWordHost, ARunningWord8IsTakenNotCreated) {
    InstallWord8();
    RegisterFakeApplication();
    CComPtr<IDispatch> running = MakeFakeWordApplication(m_log);
    const CActiveObject active(running.Get(), kFakeApplication);
    ASSERT_TRUE(active.Registered());
    const CComPtr<IDispatch> found = TmRunningWord();
    EXPECT_EQ(running.Get(), found.Get());

    EXPECT_EQ(1, m_host.Connect(m_commandFile.Path()));
    EXPECT_EQ(0, m_log.created);
    EXPECT_TRUE(m_log.visible);
    EXPECT_EQ(1, m_host.RunMacro("pwFill", m_commandFile.Path()));
    EXPECT_EQ(kToolsMacro, m_log.calls.back().id);
}

}  // namespace
