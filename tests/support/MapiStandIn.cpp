#include "tests/support/MapiStandIn.h"

#include "framework/Handle.h"
#include "tests/support/TestFiles.h"

const char kMapiProfilesKey[] = "Software\\Microsoft\\Windows Messaging Subsystem\\Profiles";

namespace {

const char kOverridesKey[] = "Software\\Wine\\DllOverrides";

std::string SystemDllPath() {
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\MAPI32.DLL";
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    const CFileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::string TempFolder() {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return folder;
}

// Files moved aside by an earlier stand-in, once no process holds them.
void RemoveMovedAside() {
    WIN32_FIND_DATAA entry;
    const CFindHandle find(FindFirstFileA((TempFolder() + "pwm*.tmp").c_str(), &entry));
    if (!find) return;
    do {
        DeleteFileA((TempFolder() + entry.cFileName).c_str());
    } while (FindNextFileA(find.Get(), &entry));
}

// Under Wine a DLL some process holds loaded can be neither written over
// nor deleted (sharing violation, access denied), but it can be renamed:
// the loaded file moves aside into the temp folder (removed by a later
// stand-in) and the new one takes its name.
bool MoveAside(const std::string& path) {
    char aside[MAX_PATH] = {};
    if (!GetTempFileNameA(TempFolder().c_str(), "pwm", 0, aside)) return false;
    if (MoveFileExA(path.c_str(), aside, MOVEFILE_REPLACE_EXISTING)) return true;
    DeleteFileA(aside);
    return false;
}

bool PutFile(const std::string& path, const std::string& bytes) {
    return WriteWhole(path, bytes) || (MoveAside(path) && WriteWhole(path, bytes));
}

}  // namespace

CMapiStandIn::CMapiStandIn()
    : m_path(SystemDllPath()),
      m_override(HKEY_CURRENT_USER, kOverridesKey, "mapi32"),
      m_profiles(HKEY_CURRENT_USER, kMapiProfilesKey) {
    RemoveMovedAside();
    m_existed = FileExists(m_path);
    if (m_existed) m_saved = ReadFileText(m_path);
    SetRegistryText(HKEY_CURRENT_USER, kOverridesKey, "mapi32", "native,builtin");
    DeleteRegistryTree(HKEY_CURRENT_USER, kMapiProfilesKey);
    AfxRegCreateKey(HKEY_CURRENT_USER, kMapiProfilesKey, KEY_ALL_ACCESS);
    const std::string standIn = BinPath("MAPI32.DLL");
    m_ok = FileExists(standIn) && PutFile(m_path, ReadFileText(standIn));
}

CMapiStandIn::~CMapiStandIn() {
    if (m_existed)
        PutFile(m_path, m_saved);
    else if (!DeleteFileA(m_path.c_str()))
        MoveAside(m_path);
    RemoveMovedAside();
}

void CMapiStandIn::AddProfile(const std::string& name, const std::string& vcardPath) {
    SetRegistryText(HKEY_CURRENT_USER, std::string(kMapiProfilesKey) + "\\" + name, "AddressFile", vcardPath);
}

void CMapiStandIn::SetDefaultProfile(const std::string& name) {
    SetRegistryText(HKEY_CURRENT_USER, kMapiProfilesKey, "DefaultProfile", name);
}

void CMapiStandIn::RemoveProfiles() { DeleteRegistryTree(HKEY_CURRENT_USER, kMapiProfilesKey); }
