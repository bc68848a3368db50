#include "outside/setup/UndoLog.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "framework/AsciiCase.h"
#include "framework/Handle.h"
#include "outside/setup/Registration.h"

namespace {

// One subkey per change, named by its number (eight digits: the names sort
// in the order of the changes), with the values Path, Kind and:
//   key      Root: a key created under that root
//   value    Root, Name; Previous, a copy of the value replaced (absent:
//            none was)
//   section  a section created in WIN.INI, Path its name
//   profile  Name, the entry of the WIN.INI section Path; Previous, the
//            text replaced (absent: none was)
//   file     Backup, the copy of the file replaced (absent: none was)
//   server   a server registered, Path its file
// Kind is written last: an entry without it was never finished, and its
// change never made.
const char kSetupKey[] = "Software\\Tallmark Software\\Setup";
const char kLogKey[] = "Software\\Tallmark Software\\Setup\\Undo";

struct RootName {
    HKEY root;
    const char* name;
};
const RootName kRoots[] = {{HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
                           {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
                           {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"}};

const char* RootText(HKEY root) {
    for (const auto& known : kRoots) {
        if (known.root == root) return known.name;
    }
    return nullptr;
}

HKEY RootOf(const std::string& name) {
    for (const auto& known : kRoots) {
        if (name == known.name) return known.root;
    }
    return nullptr;
}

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

// Whether a change of this kind to this path (and value name, under this
// root) is logged.
bool IsLogged(const char* kind, const std::string& path, const std::string& name = std::string(),
              const std::string& root = std::string()) {
    for (const auto& entryName : EntryNames()) {
        const CRegKey entry = AfxRegOpenKey(HKEY_LOCAL_MACHINE, EntryPath(entryName), KEY_READ);
        if (Text(entry.Get(), "Kind") == kind && AsciiEqualNoCase(Text(entry.Get(), "Path"), path) &&
            AsciiEqualNoCase(Text(entry.Get(), "Name"), name) && Text(entry.Get(), "Root") == root)
            return true;
    }
    return false;
}

// The names of a WIN.INI section's entries, or of its sections when the
// section is null.
std::vector<std::string> ProfileNames(const char* section) {
    std::vector<char> buffer(32768);
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD n = section ? GetProfileStringA(section, nullptr, "", buffer.data(), size)
                            : GetPrivateProfileSectionNamesA(buffer.data(), size, "win.ini");
    std::vector<std::string> names;
    for (DWORD at = 0; at < n && buffer[at];) {
        names.emplace_back(&buffer[at]);
        at += static_cast<DWORD>(names.back().size()) + 1;
    }
    return names;
}

bool HasName(const std::vector<std::string>& names, const std::string& name) {
    for (const auto& each : names) {
        if (AsciiEqualNoCase(each, name)) return true;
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
    const HKEY root = RootOf(Text(entry, "Root"));
    if (!root) return "an undo entry names no root for " + Text(entry, "Path");
    // A key that holds keys of others now is left to them.
    RegDeleteKeyA(root, Text(entry, "Path").c_str());
    return std::string();
}

std::string UndoValue(HKEY entry) {
    const std::string rootName = Text(entry, "Root");
    const HKEY root = RootOf(rootName);
    const std::string path = Text(entry, "Path");
    const std::string name = Text(entry, "Name");
    if (!root) return "an undo entry names no root for " + path;
    RawValue previous;
    const bool existed = ReadValue(entry, "Previous", previous);
    // A value replaced comes back even when its key went meanwhile (a
    // server's unregistration takes its class key whole).
    const CRegKey key = existed ? AfxRegCreateKey(root, path, KEY_SET_VALUE) : AfxRegOpenKey(root, path, KEY_SET_VALUE);
    if (!key) return existed ? "cannot open " + rootName + "\\" + path : std::string();
    const bool done = existed ? WriteValue(key.Get(), name, previous)
                              : RegDeleteValueA(key.Get(), name.c_str()) != ERROR_ACCESS_DENIED;
    return done ? std::string() : "cannot put back " + rootName + "\\" + path + " " + name;
}

std::string UndoSection(HKEY entry) {
    const std::string section = Text(entry, "Path");
    // A section others wrote to meanwhile is left to them.
    if (!ProfileNames(section.c_str()).empty() || !HasName(ProfileNames(nullptr), section)) return std::string();
    if (WriteProfileStringA(section.c_str(), nullptr, nullptr)) return std::string();
    return WhyNot("cannot remove the WIN.INI section " + section);
}

std::string UndoProfile(HKEY entry) {
    const std::string section = Text(entry, "Path");
    const std::string name = Text(entry, "Name");
    std::string previous;
    const bool existed = ReadText(entry, "Previous", previous);
    return WriteProfileStringA(section.c_str(), name.c_str(), existed ? previous.c_str() : nullptr)
               ? std::string()
               : WhyNot("cannot put back WIN.INI [" + section + "] " + name);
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

bool LoggedSetRegText(HKEY root, const std::string& path, const std::string& name, const std::string& value) {
    const char* rootName = RootText(root);
    if (!rootName) return false;
    // Each level that is missing, parents first: undone, children go first.
    for (size_t at = 0; at != std::string::npos;) {
        at = path.find('\\', at + 1);
        const std::string level = path.substr(0, at);
        if (AfxRegOpenKey(root, level, KEY_READ)) continue;
        const CRegKey entry = NewEntry(level);
        if (!entry || !WriteText(entry.Get(), "Root", rootName) || !Finish(entry, "key")) return false;
    }
    const CRegKey key = AfxRegCreateKey(root, path, KEY_ALL_ACCESS);
    if (!key) return false;
    if (!IsLogged("value", path, name, rootName)) {
        const CRegKey entry = NewEntry(path);
        RawValue previous;
        if (!entry || !WriteText(entry.Get(), "Root", rootName) || !WriteText(entry.Get(), "Name", name)) return false;
        if (ReadValue(key.Get(), name, previous) && !WriteValue(entry.Get(), "Previous", previous)) return false;
        if (!Finish(entry, "value")) return false;
    }
    return WriteText(key.Get(), name.c_str(), value);
}

bool LoggedSetProfileText(const std::string& section, const std::string& key, const std::string& value) {
    if (!HasName(ProfileNames(nullptr), section)) {
        const CRegKey entry = NewEntry(section);
        if (!entry || !Finish(entry, "section")) return false;
    }
    if (!IsLogged("profile", section, key)) {
        const CRegKey entry = NewEntry(section);
        if (!entry || !WriteText(entry.Get(), "Name", key)) return false;
        if (HasName(ProfileNames(section.c_str()), key)) {
            std::vector<char> previous(32768);
            const DWORD n = GetProfileStringA(section.c_str(), key.c_str(), "", previous.data(),
                                              static_cast<DWORD>(previous.size()));
            if (!WriteText(entry.Get(), "Previous", std::string(previous.data(), n))) return false;
        }
        if (!Finish(entry, "profile")) return false;
    }
    return WriteProfileStringA(section.c_str(), key.c_str(), value.c_str()) != FALSE;
}

std::string LoggedRegisterServer(const std::string& path) {
    const std::string error = RegisterServer(path);
    if (!error.empty() || IsLogged("server", path)) return error;
    const CRegKey entry = NewEntry(path);
    if (entry && Finish(entry, "server")) return std::string();
    // Not logged, so no removal would take it back.
    UnregisterServer(path);
    return "cannot log the registration of " + path;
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
            if (kind == "section") error = UndoSection(entry.Get());
            if (kind == "profile") error = UndoProfile(entry.Get());
            if (kind == "file") error = UndoFile(entry.Get());
            if (kind == "server") error = UnregisterServer(Text(entry.Get(), "Path"));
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
