#pragma once

#include <windows.h>
#include <memory>
#include <string>
#include <vector>

class CRegistrySnapshot;

// What the tests know of each driver program.
struct DriverInfo {
    const char* progId;
    const char* exe;
    const char* clsid;
    const char* documentProgId;
    const char* documentClsid;
    const char* frameTitle;
    const char* caption;  // of its message boxes
};
extern const DriverInfo kSheetlink;
extern const DriverInfo kDoclink;

// The one process of that name, waited for; 0 when there is none.
DWORD WaitForProcess(const std::string& exe, DWORD timeoutMs);
// True once no process of that name runs.
bool WaitUntilNoProcess(const std::string& exe, DWORD timeoutMs);

// The default value of a key under HKEY_CLASSES_ROOT; empty when missing.
std::string ClassesText(const std::string& path);
bool ClassesKeyExists(const std::string& path);

// Saves the driver's class keys at construction and puts them back at
// destruction, so a test that registers leaves the prefix as it found it.
class CDriverKeysGuard {
public:
    explicit CDriverKeysGuard(const DriverInfo& driver);
    ~CDriverKeysGuard();

private:
    std::vector<std::unique_ptr<CRegistrySnapshot>> m_saved;
};

// Registers the driver for the lifetime of the object ("/RegServer"), then
// unregisters it ("/Unregister") and restores what was there before.
class CRegisteredDriver {
public:
    explicit CRegisteredDriver(const DriverInfo& driver);
    ~CRegisteredDriver();
    bool Ok() const { return m_ok; }

private:
    const DriverInfo& m_driver;
    CDriverKeysGuard m_guard;
    bool m_ok;
};

// The first visible top-level window of the process that is not a dialog.
HWND WaitForMainWindow(DWORD processId, DWORD timeoutMs);

// A hidden top-level window of the given class, as a running host shows.
class CHostWindow {
public:
    explicit CHostWindow(const char* className);
    ~CHostWindow();
    CHostWindow(const CHostWindow&) = delete;
    CHostWindow& operator=(const CHostWindow&) = delete;

    HWND Get() const { return m_window; }

private:
    std::string m_className;
    HWND m_window = nullptr;
};

// The menu bar's and each menu's item texts, "|" between menus.
std::string MenuOutline(HMENU menu);
