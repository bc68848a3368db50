/*
 * Gives the driver tests their fixed data and their hold on the outside world: processes, class
 * keys, windows and menus. The waiting functions poll every 50 ms until a condition holds or the
 * time is up, and report the timeout through their return value. Registration is tied to object
 * lifetime: the old keys are saved first, then the server registers itself, and destruction undoes
 * this in reverse. That order rests on the order of the members, so it must be kept when they
 * change.
 */
#include "tests/drivers/DriverTestSupport.h"

#include <vector>
#include "framework/Handle.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

const DriverInfo kSheetlink = {"TmDriver.Excel",
                               "sheetlink.exe",
                               "{EF464529-07D6-11D0-AFA4-0040953309C8}",
                               "TmDriver.Excel.Document",
                               "{EF464520-07D6-11D0-AFA4-0040953309C8}",
                               "Untitled - Tallmark Excel Driver",
                               "Sheetlink"};
const DriverInfo kDoclink = {"TMDRIVER.WORD6",
                             "doclink.exe",
                             "{4D13A4E1-6D09-11CF-AFA2-0040953309C8}",
                             "Doclink.Document",
                             "{D4AED201-6C3F-11CF-AFA2-0040953309C8}",
                             "Untitled - Doclink",
                             "Doclink"};

// Wants exactly one process: with none or several it goes on polling, and then returns 0. The loop
// tests the time at its end, so it looks at least once even with a timeout of 0.
DWORD WaitForProcess(const std::string& exe, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        const std::vector<DWORD> ids = ProcessIdsOfProgram(exe);
        if (ids.size() == 1) return ids[0];
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return 0;
}

bool WaitUntilNoProcess(const std::string& exe, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!ProcessIdsOfProgram(exe).empty()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

std::string ClassesText(const std::string& path) {
    char value[MAX_PATH * 2] = {};
    LONG size = sizeof value;
    // The size goes in as the buffer's 520 bytes. A value that does not fit makes the call fail
    // and so reads as empty, just like a missing key.
    if (RegQueryValueA(HKEY_CLASSES_ROOT, path.c_str(), value, &size) != ERROR_SUCCESS) return std::string();
    return value;
}

bool ClassesKeyExists(const std::string& path) {
    return static_cast<bool>(AfxRegOpenKey(HKEY_CLASSES_ROOT, path, KEY_READ));
}

CDriverKeysGuard::CDriverKeysGuard(const DriverInfo& driver) {
    // Two ProgID keys and two class keys make up what is saved for a driver.
    for (const std::string& path : {std::string(driver.progId), std::string(driver.documentProgId),
                                    "CLSID\\" + std::string(driver.clsid), "CLSID\\" + std::string(driver.documentClsid)})
        m_saved.push_back(std::make_unique<CRegistrySnapshot>(HKEY_CLASSES_ROOT, path));
}

// Defaulted here and not in the header, where CRegistrySnapshot is merely declared and a
// unique_ptr could not delete it. Destroying the snapshots is what restores the keys.
CDriverKeysGuard::~CDriverKeysGuard() = default;

// Members are initialised in the order they are declared, so the guard saves the keys before
// "/RegServer" changes them.
CRegisteredDriver::CRegisteredDriver(const DriverInfo& driver)
    : m_driver(driver), m_guard(driver), m_ok(RunProgram(BinPath(driver.exe), "/RegServer") == 0) {}

CRegisteredDriver::~CRegisteredDriver() {
    // Gives a server that is still closing up to ten seconds. The result is not looked at:
    // unregistering is tried either way, and the guard restores the old keys after this body.
    WaitUntilNoProcess(m_driver.exe, 10000);
    RunProgram(BinPath(m_driver.exe), "/Unregister");
}

namespace {

struct MainWindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<MainWindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    // "#32770" is the window class of Windows dialogs, message boxes included. Returning FALSE
    // stops the enumeration at the first match.
    if (pid == search->processId && IsWindowVisible(window) && lstrcmpA(className, "#32770") != 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

std::string MenuText(HMENU menu, UINT position) {
    char text[64] = {};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

}  // namespace

HWND WaitForMainWindow(DWORD processId, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        MainWindowSearch search{processId, nullptr};
        EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

CHostWindow::CHostWindow(const char* className) : m_className(className) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = HostWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    // Created without WS_VISIBLE, so it can be found by its class but is not shown. If this fails
    // the handle stays null, which the tests check through Get().
    m_window = CreateWindowExA(0, className, "host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
}

CHostWindow::~CHostWindow() {
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    if (m_window) DestroyWindow(m_window);
    UnregisterClassA(m_className.c_str(), GetModuleHandleA(nullptr));
}

std::string MenuOutline(HMENU menu) {
    std::string outline;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Gives the form "&File: &New &Open...|&Edit: &Undo". An entry of the bar without a menu
        // of its own is left with its text and the colon.
        outline += (i ? "|" : "") + MenuText(menu, i) + ":";
        const HMENU sub = GetSubMenu(menu, i);
        for (int j = 0; sub && j < GetMenuItemCount(sub); ++j) {
            // A nested popup reports -1 and not 0, so it stays in the outline.
            if (GetMenuItemID(sub, j) == 0) continue;  // separator
            outline += " " + MenuText(sub, j);
        }
    }
    return outline;
}
