#include "outside/setup/UndoLog.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "framework/AsciiCase.h"
#include "framework/Handle.h"

namespace {

// One subkey per change, named by its number (eight digits: the names sort
// in the order of the changes), with the values Path, Kind and:
//   key    a key created under HKEY_CURRENT_USER
//   value  Name; Previous, a copy of the value replaced (absent: none was)
//   file   Backup, the copy of the file replaced (absent: none was)
// Kind is written last: an entry without it was never finished, and its
// change never made.
const char kSetupKey[] = "Software\\Tallmark Software\\Setup";
const char kLogKey[] = "Software\\Tallmark Software\\Setup\\Undo";

struct RawValue {
    DWORD type = 0;
    std::vector<BYTE> data;
};

bool ReadValue(HKEY key, const std::string& name, RawValue& value) {
    DWORD bytes = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &bytes) != ERROR_SUCCESS) return false;
    value.data.resize(bytes);
    if (bytes == 0) return true;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &value.type, value.data.data(), &bytes) != ERROR_SUCCESS)
        return false;
    value.data.resize(bytes);
    return true;
}

bool WriteValue(HKEY key, const std::string& name, const RawValue& value) {
    return RegSetValueExA(key, name.c_str(), 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size())) ==
           ERROR_SUCCESS;
}

bool WriteText(HKEY key, const char* name, const std::string& text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

// A text value of an entry; missing when it is absent or not text.
bool ReadText(HKEY key, const char* name, std::string& text) {
    RawValue value;
    if (!ReadValue(key, name, value) || value.type != REG_SZ) return false;
    text.assign(value.data.begin(), std::find(value.data.begin(), value.data.end(), BYTE{0}));
    return true;
}

std::string Text(HKEY key, const char* name) {
    std::string text;
    ReadText(key, name, text);
    return text;
}

std::vector<std::string> EntryNames() {
    std::vector<std::string> names;
    const CRegKey log = AfxRegOpenKey(HKEY_LOCAL_MACHINE, kLogKey, KEY_READ);
    if (!log) return names;
    char name[64];
    DWORD length = sizeof name;
    for (DWORD i = 0; RegEnumKeyExA(log.Get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, length = sizeof name)
        names.emplace_back(name, length);
    std::sort(names.begin(), names.end());
    return names;
}

std::string EntryPath(const std::string& name) { return std::string(kLogKey) + "\\" + name; }

CRegKey NewEntry(const std::string& path) {
    const std::vector<std::string> names = EntryNames();
    const unsigned long next = names.empty() ? 1 : std::strtoul(names.back().c_str(), nullptr, 10) + 1;
    char name[16];
    std::snprintf(name, sizeof name, "%08lu", next);
    CRegKey entry = AfxRegCreateKey(HKEY_LOCAL_MACHINE, EntryPath(name), KEY_ALL_ACCESS);
    if (entry && !WriteText(entry.Get(), "Path", path)) entry.Reset();
    return entry;
}

bool Finish(const CRegKey& entry, const char* kind) { return WriteText(entry.Get(), "Kind", kind); }

// Whether a change of this kind to this path (and value name) is logged.
bool IsLogged(const char* kind, const std::string& path, const std::string& name = std::string()) {
    for (const auto& entryName : EntryNames()) {
        const CRegKey entry = AfxRegOpenKey(HKEY_LOCAL_MACHINE, EntryPath(entryName), KEY_READ);
        if (Text(entry.Get(), "Kind") == kind && AsciiEqualNoCase(Text(entry.Get(), "Path"), path) &&
            AsciiEqualNoCase(Text(entry.Get(), "Name"), name))
            return true;
    }
    return false;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string WhyNot(const std::string& what) {
    const DWORD error = GetLastError();
    // A file a running program holds (a loaded DLL) cannot be replaced.
    return what + (error == ERROR_SHARING_VIOLATION ? " (in use by a running program)"
                                                    : " (error " + std::to_string(error) + ")");
}

std::string UndoKey(HKEY entry) {
    // A key that holds keys of others now is left to them.
    RegDeleteKeyA(HKEY_CURRENT_USER, Text(entry, "Path").c_str());
    return std::string();
}

std::string UndoValue(HKEY entry) {
    const std::string path = Text(entry, "Path");
    const std::string name = Text(entry, "Name");
    RawValue previous;
    const bool existed = ReadValue(entry, "Previous", previous);
    const CRegKey key = AfxRegOpenKey(HKEY_CURRENT_USER, path, KEY_SET_VALUE);
    if (!key) return existed ? "cannot open HKEY_CURRENT_USER\\" + path : std::string();
    const bool done = existed ? WriteValue(key.Get(), name, previous)
                              : RegDeleteValueA(key.Get(), name.c_str()) != ERROR_ACCESS_DENIED;
    return done ? std::string() : "cannot put back HKEY_CURRENT_USER\\" + path + " " + name;
}

std::string UndoFile(HKEY entry) {
    const std::string path = Text(entry, "Path");
    std::string backup;
    if (!ReadText(entry, "Backup", backup)) {
        if (!Exists(path) || DeleteFileA(path.c_str())) return std::string();
        return WhyNot("cannot delete " + path);
    }
    if (!CopyFileA(backup.c_str(), path.c_str(), FALSE)) return WhyNot("cannot put back " + path);
    DeleteFileA(backup.c_str());
    return std::string();
}

}  // namespace

bool LoggedSetUserText(const std::string& path, const std::string& name, const std::string& value) {
    // Each level that is missing, parents first: undone, children go first.
    for (size_t at = 0; at != std::string::npos;) {
        at = path.find('\\', at + 1);
        const std::string level = path.substr(0, at);
        if (!AfxRegOpenKey(HKEY_CURRENT_USER, level, KEY_READ) && !Finish(NewEntry(level), "key")) return false;
    }
    const CRegKey key = AfxRegCreateKey(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS);
    if (!key) return false;
    if (!IsLogged("value", path, name)) {
        const CRegKey entry = NewEntry(path);
        RawValue previous;
        if (!entry || !WriteText(entry.Get(), "Name", name)) return false;
        if (ReadValue(key.Get(), name, previous) && !WriteValue(entry.Get(), "Previous", previous)) return false;
        if (!Finish(entry, "value")) return false;
    }
    return WriteText(key.Get(), name.c_str(), value);
}

std::string LoggedReplaceFile(const std::string& source, const std::string& target, const std::string& backup) {
    if (!Exists(source)) return "cannot copy " + source + ": it does not exist";
    if (!IsLogged("file", target)) {
        const bool existed = Exists(target);
        if (existed && !CopyFileA(target.c_str(), backup.c_str(), FALSE)) return WhyNot("cannot keep " + target);
        const CRegKey entry = NewEntry(target);
        if (!entry || (existed && !WriteText(entry.Get(), "Backup", backup)) || !Finish(entry, "file"))
            return "cannot log the replacement of " + target;
    }
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) return WhyNot("cannot copy " + source + " to " + target);
    return std::string();
}

std::string UndoLogged() {
    std::string errors;
    std::vector<std::string> names = EntryNames();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        std::string error;
        {
            const CRegKey entry = AfxRegOpenKey(HKEY_LOCAL_MACHINE, EntryPath(*it), KEY_READ);
            const std::string kind = Text(entry.Get(), "Kind");
            if (kind == "key") error = UndoKey(entry.Get());
            if (kind == "value") error = UndoValue(entry.Get());
            if (kind == "file") error = UndoFile(entry.Get());
        }
        if (error.empty())
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, EntryPath(*it).c_str());
        else
            errors += (errors.empty() ? "" : "; ") + error;
    }
    if (errors.empty()) {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kLogKey);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kSetupKey);
    }
    return errors;
}
