/*
 * Keeps what a control DLL needs as a module: a count of users that decides when it may unload,
 * class lookup, files beside the DLL and registration under HKEY_CLASSES_ROOT. ControlModuleSet
 * has to run first, because the journal's path and the registered server path both come from the
 * handle it stores; with a null handle Windows answers with the program's path instead.
 * Registering and unregistering turn failures and exceptions alike into SELFREG_E_CLASS.
 */
#include "outside/olecontrol/ControlModule.h"

#include <olectl.h>
#include <shlwapi.h>
#include "framework/Handle.h"

namespace {

HINSTANCE theModule = nullptr;
// Objects alive and server locks held: the module may go when zero.
LONG theUsers = 0;

// StringFromGUID2 writes 38 characters and a null, which fit in 40; they are plain ASCII, so the
// narrowing cast loses nothing.
std::string ClassKey(REFCLSID clsid) {
    wchar_t text[40] = {};
    StringFromGUID2(clsid, text, 40);
    std::string key = "CLSID\\";
    for (const wchar_t* c = text; *c; ++c) key += static_cast<char>(*c);
    return key;
}

// A null name sets the key's default value. The size passed counts the terminating null, as REG_SZ
// data must.
bool SetText(const std::string& path, const char* name, const std::string& value) {
    const CRegKey key = AfxRegCreateKey(HKEY_CLASSES_ROOT, path, KEY_WRITE);
    return key && RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace

void ControlModuleSet(HINSTANCE instance) { theModule = instance; }
HINSTANCE ControlModule() { return theModule; }
void ControlModuleAddUser() { InterlockedIncrement(&theUsers); }
void ControlModuleRemoveUser() { InterlockedDecrement(&theUsers); }
// Exchanging zero for zero changes nothing and reads the count atomically.
HRESULT ControlModuleCanUnload() { return InterlockedCompareExchange(&theUsers, 0, 0) != 0 ? S_FALSE : S_OK; }

HRESULT ControlModuleClassObject(REFCLSID asked, REFCLSID served, IClassFactory& factory, REFIID iid,
                                 void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(asked, served)) return CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(iid, object);
}

std::string ControlModuleFileBeside(const char* extension) {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(theModule, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut short, so it counts as unknown.
    if (n == 0 || n >= MAX_PATH) return std::string();
    std::string file(path, n);
    const size_t dot = file.find_last_of('.');
    const size_t slash = file.find_last_of('\\');
    // Only a dot after the last backslash starts an extension: "C:\a.b\ctl" stays whole and
    // becomes "C:\a.b\ctl.log".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) file.erase(dot);
    return file + extension;
}

void ControlModuleJournal(const std::string& line) {
    const std::string file = ControlModuleFileBeside(".log");
    if (file.empty()) return;
    // Appending keeps the lines of several processes whole.
    const CFileHandle log(CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log) return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(log.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

HRESULT ControlModuleRegister(REFCLSID clsid, const std::string& name) {
    try {
        char path[MAX_PATH] = {};
        const DWORD n = GetModuleFileNameA(theModule, path, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return SELFREG_E_CLASS;
        const std::string key = ClassKey(clsid);
        // The chain stops at the first failure, so S_OK means that all three values and the
        // Control key were written.
        const bool done = SetText(key, nullptr, name) && SetText(key + "\\InprocServer32", nullptr, std::string(path, n)) &&
                          SetText(key + "\\InprocServer32", "ThreadingModel", "Apartment") &&
                          static_cast<bool>(AfxRegCreateKey(HKEY_CLASSES_ROOT, key + "\\Control", KEY_WRITE));
        return done ? S_OK : SELFREG_E_CLASS;
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}

HRESULT ControlModuleUnregister(REFCLSID clsid) {
    try {
        const DWORD result = SHDeleteKeyA(HKEY_CLASSES_ROOT, ClassKey(clsid).c_str());
        // A key that is already gone counts as success, so unregistering twice does no harm.
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}
