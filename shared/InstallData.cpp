/*
 * Works out where the program, its shared libraries, templates and clipart are, by reading the
 * registry and joining folder names. The buffer getters build on GetSharedDir and extend the
 * caller's buffer in place with AppendName, passing a null straight up. The string getters form a
 * chain from the version through the product key and the current pack, so one call may read
 * several values. FindFixedFile uses that chain to look for a template's file on disk.
 */
#include "shared/InstallData.h"

#include <windows.h>
#include <cstring>
#include "framework/Handle.h"
#include "framework/WindowsFolder.h"
#include "shared/CompanyKey.h"

namespace {

const char kCompanyKey[] = "Software\\Tallmark Software";
const char kProduct[] = "Penwell";

// Directories count as existing too, since only the failure value is ruled out.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string WithBackslash(std::string dir) {
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}

}  // namespace

// The name goes in whole or not at all, and the same pointer comes back either way. The 2 covers
// the backslash and the NUL: adding "User Info" (9 characters) to "C:\Shared" (9 characters) needs
// a size of at least 20.
char* CTmInstallData::AppendName(char* buffer, int size, const char* name) {
    const int used = static_cast<int>(std::strlen(buffer));
    const int length = static_cast<int>(std::strlen(name));
    if (size - used >= length + 2) {
        buffer[used] = '\\';
        // Copying length + 1 bytes brings the terminating NUL along.
        std::memcpy(buffer + used + 1, name, length + 1);
    }
    return buffer;
}

// The arguments are checked here, before anything is written, and the getters built on this one
// rely on that check.
char* CTmInstallData::GetSharedDir(char* buffer, int size) {
    if (!buffer || size <= 0) return nullptr;
    const CRegKey key = AfxRegOpenKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", KEY_QUERY_VALUE);
    if (!AfxRegQueryString(key.Get(), "CommonFilesDir", buffer, size)) return nullptr;
    return AppendName(buffer, size, "Tallmark Shared");
}

char* CTmInstallData::GetUserInfoDir(char* buffer, int size) {
    return GetSharedDir(buffer, size) ? AppendName(buffer, size, "User Info") : nullptr;
}

// Three levels add up here: the common files folder with "Tallmark Shared", then "User Info", then
// the library's name. A null from either lower getter skips the append.
char* CTmInstallData::GetUserInfoLibrary(char* buffer, int size) {
    return GetUserInfoDir(buffer, size) ? AppendName(buffer, size, "VoViVo32.DLL") : nullptr;
}

char* CTmInstallData::GetAddressLibrary(char* buffer, int size) {
    return GetSharedDir(buffer, size) ? AppendName(buffer, size, "contactdesk.DLL") : nullptr;
}

char* CTmInstallData::GetBridgeLibrary(char* buffer, int size) {
    return GetSharedDir(buffer, size) ? AppendName(buffer, size, "cardbridge.dll") : nullptr;
}

char* CTmInstallData::GetFavoritesDir(char* buffer, int size) {
    if (!buffer || size <= 0) return nullptr;
    try {
        const CRegKey key = AfxRegOpenKey(
            HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", KEY_QUERY_VALUE);
        char value[260] = {};
        // The exception is only a jump to the catch block below, which turns a missing value into
        // null.
        if (!AfxRegQueryString(key.Get(), "Favorites", value, sizeof value)) throw CTmMyException();
        std::string result = value;
        // "%NAME%rest": the variable's value, when it has one, then the rest.
        const size_t close = result.size() > 1 && result[0] == '%' ? result.find('%', 1) : std::string::npos;
        // For "%USERPROFILE%\Favorites" the closing sign is at 12, so the name is the 11
        // characters from 1 and the rest starts at 13.
        if (close != std::string::npos) {
            char expanded[260] = {};
            const DWORD n = GetEnvironmentVariableA(result.substr(1, close - 1).c_str(), expanded, sizeof expanded);
            // A result of 0 means there is no value to insert, and one of 260 or more means it did
            // not fit. In both cases the text stays unexpanded.
            if (n > 0 && n < sizeof expanded) result = std::string(expanded) + result.substr(close + 1);
        }
        // Copies at most size - 1 characters and always terminates, so a longer folder name is cut
        // to fit.
        lstrcpynA(buffer, result.c_str(), size);
        return buffer;
    } catch (const CTmMyException&) {
        return nullptr;
    }
}

std::string CTmInstallData::GetCompanyKey() { return kCompanyKey; }

std::string CTmInstallData::GetVersion() {
    const std::string version = CTmCompanyKey(kProduct).ReadValue(HKEY_LOCAL_MACHINE, "CurrentVersion");
    return version.empty() ? "4.0" : version;
}

// Without a stored version this gives "Penwell\4.0", relative to the company key that
// CTmCompanyKey puts in front.
std::string CTmInstallData::GetProductKeyName() { return std::string(kProduct) + "\\" + GetVersion(); }

std::string CTmInstallData::GetInstallDir() {
    return CTmCompanyKey(GetProductKeyName()).ReadValue(HKEY_LOCAL_MACHINE, GetInstallDirValueName());
}

std::string CTmInstallData::GetTemplatePackKeyName() { return GetProductKeyName() + "\\TemplatePack"; }

std::string CTmInstallData::GetCurrentPack() {
    const std::string pack = CTmCompanyKey(GetTemplatePackKeyName()).ReadValue(HKEY_LOCAL_MACHINE, "CurrentPack");
    return pack.empty() ? "Penwell 4.0" : pack;
}

// With both defaults in force this is "Penwell\4.0\TemplatePack\Penwell 4.0". The version is read
// once for each half of the name, as nothing is kept between calls.
std::string CTmInstallData::GetCurrentPackKeyName() { return GetTemplatePackKeyName() + "\\" + GetCurrentPack(); }

std::string CTmInstallData::GetTemplateSubDir() {
    return CTmCompanyKey(GetCurrentPackKeyName()).ReadValue(HKEY_LOCAL_MACHINE, GetTemplateSubDirValueName());
}

std::string CTmInstallData::GetPackDir() { return GetInstallDir() + "\\" + GetCurrentPack(); }

std::string CTmInstallData::GetFixedDir() { return GetPackDir() + "\\Fixed"; }

std::string CTmInstallData::GetFixedTemplateDir() { return GetFixedDir() + "\\Template"; }

// An unknown favourites folder gives empty text, not a bare "\Penwell".
std::string CTmInstallData::GetFavoriteTemplatesDir() {
    char favorites[MAX_PATH] = {};
    return GetFavoritesDir(favorites, sizeof favorites) ? std::string(favorites) + "\\Penwell" : std::string();
}

std::string CTmInstallData::GetClipartDir() {
    return CTmCompanyKey("Clipart Gallery").ReadValue(HKEY_LOCAL_MACHINE, "ClipartDir");
}

std::string CTmInstallData::GetClipartProgram() {
    return CTmCompanyKey("Clipart Gallery").ReadValue(HKEY_LOCAL_MACHINE, "Path");
}

std::string CTmInstallData::GetInstallDirValueName() { return "InstallDir"; }

std::string CTmInstallData::GetTemplateDirValueName() { return "TemplateDir"; }

std::string CTmInstallData::GetTemplateSubDirValueName() { return "TemplateSubDir"; }

// Only the file name of the path matters; its folder is dropped. For b.tmi and the subfolder Blue,
// Blue\b.tmi under the fixed templates is tried first, then b.tmi beside it. When neither exists
// the result is 0 and out keeps its old value.
int CTmInstallData::FindFixedFile(const std::string& path, std::string& out) {
    const size_t slash = path.find_last_of("\\/:");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string fixed = GetFixedTemplateDir() + "\\" + name;
    const std::string subDir = GetTemplateSubDir();
    if (!subDir.empty()) {
        const std::string inSubDir = TmInsertFolder(fixed, subDir);
        if (Exists(inSubDir)) {
            out = inSubDir;
            return 1;
        }
    }
    if (Exists(fixed)) {
        out = fixed;
        return 1;
    }
    return 0;
}

std::string CTmInstallData::GetUserSettingsFile() {
    return AfxWindowsFolder() + "da40.ini";
}

std::string TmInsertFolder(const std::string& path, const std::string& folder) {
    const size_t slash = path.find_last_of("\\/:");
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return WithBackslash(WithBackslash(dir) + folder) + name;
}
