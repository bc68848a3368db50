/*
 * Brings newsview up for a test, drives it through COM and reads its window and the browser
 * control's journal from outside. Registration brackets each test: the registry keys are saved
 * before the program registers itself, and at the end it is closed, waited for and unregistered
 * before they are put back. Nothing signals the test when a window appears or a journal line is
 * written, so both are polled every 50 ms up to a timeout. The window handle is kept between
 * calls, so Window() searches again only when the handle is unset or no longer a window.
 */
#include "tests/news/NewsTestSupport.h"

#include "framework/Text.h"
#include "news/NewsIds.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

// Gives a newsview that did not end by itself a last chance.
void CloseNewsWindows() {
    // A round deals with one window and waits up to five seconds for it, so three rounds cover a
    // second window or one that was slow to react. The close is posted, so a newsview that hangs
    // cannot hold the test up here.
    for (int round = 0; round < 3; ++round) {
        const HWND window = FindWindowA(nullptr, kNewsCaption);
        if (!window) return;
        PostMessageA(window, WM_CLOSE, 0, 0);
        ui::WaitUntilGone(window, 5000);
    }
}

}  // namespace

CNewsviewKeys::CNewsviewKeys() {
    for (const char* key : {kBrowserClassKey, "newsview.Browser", kLibraryKey, kInterfaceKey})
        m_saved.push_back(std::make_unique<CRegistrySnapshot>(HKEY_CLASSES_ROOT, key));
}

// m_keys is declared before m_ok, so the keys are saved before "/RegServer" changes them. It is
// also destroyed after the destructor's body, so they are put back after "/Unregister".
CNewsviewRegistered::CNewsviewRegistered() : m_ok(RunProgram(BinPath(kNewsview), "/RegServer") == 0) {}

CNewsviewRegistered::~CNewsviewRegistered() {
    CloseNewsWindows();
    // Unregistering comes after the wait, so the keys are not taken from under a running newsview.
    WaitUntilNoProcess(kNewsview, 15000);
    RunProgram(BinPath(kNewsview), "/Unregister");
}

// The window is looked for at least once, even with a timeout of 0. A window that exists but is
// not yet visible does not count.
HWND WaitForNewsWindow(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        const HWND window = FindWindowA(nullptr, kNewsCaption);
        if (window && IsWindowVisible(window)) return window;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

// A missing child gives the same empty text as an empty one, and text beyond 4095 characters is
// cut.
std::wstring ChildText(HWND window, int id) {
    const HWND child = GetDlgItem(window, id);
    wchar_t text[4096] = {};
    if (child) GetWindowTextW(child, text, 4096);
    return text;
}

RECT ChildPlace(HWND window, int id) {
    RECT place = {};
    const HWND child = GetDlgItem(window, id);
    if (!child) return place;
    GetWindowRect(child, &place);
    // A null source window means screen coordinates. The 2 makes the call treat the RECT as its
    // two corner points; a missing child has already returned all zeros.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// IsWindowVisible looks at the parents too, so a child of a hidden news window counts as hidden.
bool ChildVisible(HWND window, int id) {
    const HWND child = GetDlgItem(window, id);
    return child && IsWindowVisible(child);
}

NewsServerTest::NewsServerTest() {}

NewsServerTest::~NewsServerTest() {}

COleDispatchDriver NewsServerTest::NewBrowser() {
    COleDispatchDriver browser;
    browser.CreateDispatch(kBrowserProgId);
    return browser;
}

HWND NewsServerTest::Window() {
    if (!m_window || !IsWindow(m_window)) m_window = WaitForNewsWindow();
    return m_window;
}

// The address has to be set first, since the browse call carries none.
void NewsServerTest::Browse(COleDispatchDriver& browser, const std::wstring& address) {
    browser.SetProperty(kTargetUrlId, CVariant(address));
    browser.InvokeHelper(kBrowseTargetUrlId, DISPATCH_METHOD);
}

// The whole journal is searched, so a line from an earlier navigation satisfies the wait at once.
// Clear the journals before navigating a second time.
bool NewsServerTest::WaitForJournal(const std::string& prefix, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        if (!JournalLines(prefix).empty()) return true;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return false;
}

// The journal is read afresh on each call. Searching backwards from position 0 can match only at
// the start of the line, and an empty prefix matches every line.
std::vector<std::string> NewsServerTest::JournalLines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : m_controls.WebJournal())
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

