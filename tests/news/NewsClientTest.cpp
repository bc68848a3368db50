// newsview's life with its clients: a script calling it by name through
// the platform's cscript, started by hand, and closed while clients still
// hold objects.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "framework/OleException.h"
#include "news/NewsIds.h"
#include "news/resource.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/news/NewsTestSupport.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

using NewsClient = NewsServerTest;

// The full path keeps the choice of program independent of the search path.
std::string SystemProgram(const char* name) {
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

// Each char is widened by itself with no code page conversion, so the text is expected to be
// ASCII.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

TEST_F(NewsClient, AScriptThroughCscriptSetsTheAddressByNameAndOpensIt) {
    ASSERT_TRUE(m_controls.Ok());
    CTempFile script("news.vbs");
    const std::string page = script.Folder() + "\\Today.html";
    const std::string output = script.Folder() + "\\out.txt";
    WriteFileText(page, "<html><head><title>Today</title></head><body>News of today.</body></html>");
    WriteFileText(script.Path(),
                  "Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n"
                  "Set out = fso.CreateTextFile(\"" + output + "\", True)\r\n"
                  "Set news = CreateObject(\"newsview.Browser\")\r\n"
                  "out.WriteLine \"start [\" & news.TargetUrl & \"]\"\r\n"
                  "news.TargetUrl = \"" + page + "\"\r\n"
                  "out.WriteLine \"target \" & news.TargetUrl\r\n"
                  "news.BrowseTargetUrl\r\n"
                  "out.WriteLine \"done\"\r\n"
                  "out.Close\r\n");
    std::string said;
    // The script reports through its own file; what cscript printed is shown only when the exit
    // code is not 0.
    EXPECT_EQ(0, RunProgramOutput(SystemProgram("cscript.exe"), "//nologo \"" + script.Path() + "\"", said, 60000))
        << said;
    // The empty brackets show that a new object starts without an address. VBScript stops at the
    // first run-time error, so "done" shows that BrowseTargetUrl returned without one.
    EXPECT_EQ("start []\r\ntarget " + page + "\r\ndone\r\n", ReadFileText(output));
    const HWND window = Window();
    ASSERT_NE(nullptr, window);
    // The script can end before the page has loaded, so the journal and the label are read only
    // after this event.
    ASSERT_TRUE(WaitForJournal("event NavigateComplete"));
    EXPECT_EQ(std::vector<std::string>{"call Navigate " + page}, JournalLines("call Navigate"));
    // The label shows the address in lower case while the control was given it unchanged, so only
    // the label's expected text is lowered.
    std::wstring lowered = Wide(page);
    CharLowerBuffW(&lowered[0], static_cast<DWORD>(lowered.size()));
    EXPECT_EQ(L"request: " + lowered, ChildText(window, IDC_URL_LABEL));
    // The script is gone; the window stays until it is closed.
    EXPECT_EQ(1u, ProcessIdsOfProgram(kNewsview).size());
}

TEST_F(NewsClient, StartedByHandItShowsAnEmptyPaneUntilHomeAndEndsWhenClosed) {
    CChildProcess newsview(BinPath(kNewsview), "");
    ASSERT_TRUE(newsview.Started());
    const HWND window = Window();
    ASSERT_NE(nullptr, window);
    // Window() goes by caption alone, so this makes sure the window belongs to the process started
    // here.
    EXPECT_EQ(newsview.Id(), ui::ProcessOf(window));
    EXPECT_EQ(L"", ChildText(window, IDC_URL_LABEL));
    // An event that must not happen cannot be waited for. The pause gives an unwanted navigation
    // time to reach the journal.
    Sleep(500);
    EXPECT_TRUE(JournalLines("call Navigate").empty());
    ui::Press(window, IDC_HOME);
    EXPECT_TRUE(WaitForJournal("call Navigate"));
    ui::Press(window, IDC_CLOSE);
    EXPECT_EQ(0, newsview.Wait(15000));
}

struct CloseCase {
    const char* name;
    void (*close)(HWND window);
};

// The first case presses the window's own button, the second takes the system menu's path.
// SC_CLOSE is posted, so the test does not wait inside the window's handling of it.
const CloseCase kCloseCases[] = {
    {"the Close button", [](HWND window) { ui::Press(window, IDC_CLOSE); }},
    {"the close box", [](HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
};

TEST_F(NewsClient, ClosingEndsTheProgramAtOnceAndHeldObjectsFailTheirNextCall) {
    for (const CloseCase& c : kCloseCases) {
        SCOPED_TRACE(c.name);
        // Two objects are held across the close, so the program has to end although clients still
        // have references to it.
        COleDispatchDriver first = NewBrowser();
        COleDispatchDriver second = NewBrowser();
        first.SetProperty(kTargetUrlId, CVariant(L"C:\\kept.html"));
        const HWND window = Window();
        ASSERT_NE(nullptr, window);
        c.close(window);
        EXPECT_TRUE(WaitUntilNoProcess(kNewsview, 10000));
        for (COleDispatchDriver* held : {&first, &second}) {
            // The call must fail with a COleException and must do so within ten seconds instead of
            // hanging on the dead server. The unsigned difference stays right when the tick count
            // wraps.
            const DWORD start = GetTickCount();
            bool failed = false;
            try {
                held->GetProperty(kTargetUrlId);
            } catch (const COleException&) {
                failed = true;
            }
            EXPECT_TRUE(failed);
            EXPECT_LT(GetTickCount() - start, 10000u);
        }
        // The next round starts a new process, and Windows may reuse handle values, so the old
        // handle is dropped and Window() searches again.
        m_window = nullptr;
    }
}

}  // namespace
