#include "outside/setup/Description.h"

#include <windows.h>
#include <vector>
#include "framework/AsciiCase.h"
#include "outside/setup/Registration.h"

namespace {

// The default stands in for a missing key, not for an empty one: without a Version line the result
// is "4.0", with "Version=" it is empty. At most 1023 characters are taken.
std::string Value(const std::string& file, const char* section, const char* key, const char* def = "") {
    char buffer[1024] = {};
    const DWORD n = GetPrivateProfileStringA(section, key, def, buffer, sizeof buffer, file.c_str());
    return std::string(buffer, n);
}

std::vector<std::string> Keys(const std::string& file, const char* section) {
    std::vector<char> buffer(32768);
    // A null key asks for the names of the section's keys, one after another, each ended by a zero
    // byte.
    const DWORD n = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()),
                                             file.c_str());
    std::vector<std::string> keys;
    // For "a.txt" and "b.dll" the position goes 0, 6, 12 and stops at n. A missing or empty
    // section gives an empty list.
    for (DWORD at = 0; at < n && buffer[at];) {
        keys.emplace_back(&buffer[at]);
        at += static_cast<DWORD>(keys.back().size()) + 1;
    }
    return keys;
}

// Compared with case, so "Install" is not accepted for "install".
const char* const kDestinations[] = {"install", "shared", "userinfo", "gallery", "clipart", "fixedtemplate", "system"};

// A file name beside the setup program, no folder in it.
bool IsPlainName(const std::string& name) {
    // The colon is refused too, since "C:name" refers to another drive without any slash.
    return !name.empty() && name.find_first_of("\\/:") == std::string::npos;
}

bool ReadProfiles(const std::string& path, InstallDescription& out, std::string& error) {
    out.mapiProfiles.clear();
    out.defaultProfile.clear();
    for (const auto& name : Keys(path, "MAPI Profiles")) {
        const std::string value = Value(path, "MAPI Profiles", name.c_str());
        // The Default key names a profile and is not one itself, so it stays out of the list.
        if (AsciiEqualNoCase(name, "Default")) {
            out.defaultProfile = value;
            continue;
        }
        // A profile is a key of its own under the profiles' key.
        if (name.find('\\') != std::string::npos || !IsPlainName(value)) {
            error = "[MAPI Profiles] " + name + ": not \"profile=vCard file name\"";
            return false;
        }
        out.mapiProfiles.push_back({name, value});
    }
    if (out.defaultProfile.empty()) return true;
    // Checked after the loop, because the Default line may stand above the profile it names. A
    // section without a Default is accepted.
    for (const auto& profile : out.mapiProfiles) {
        if (AsciiEqualNoCase(profile.name, out.defaultProfile)) return true;
    }
    error = "[MAPI Profiles] Default names no profile of the section: " + out.defaultProfile;
    return false;
}

bool ReadFileEntry(const std::string& name, const std::string& value, InstallDescription& out, std::string& error) {
    FileEntry entry{name, value};
    // "shared,register" splits into the destination "shared" and the registration mark. The rest
    // is compared exactly, so "shared, register" with a space is refused.
    const size_t comma = value.find(',');
    if (comma != std::string::npos) {
        entry.destination = value.substr(0, comma);
        if (value.substr(comma + 1) != "register") {
            error = "[Files] " + name + ": \"" + value.substr(comma + 1) + "\" is not \"register\"";
            return false;
        }
        if (!IsRegistrable(name)) {
            error = "[Files] " + name + ": only an .exe or a .dll can be registered";
            return false;
        }
        entry.registered = true;
    }
    bool known = false;
    for (const char* destination : kDestinations) known = known || entry.destination == destination;
    if (!known) {
        error = "[Files] " + name + ": unknown destination \"" + entry.destination + "\"";
        return false;
    }
    // The two destinations depend on different keys: "gallery" on Path and "clipart" on
    // ClipartDir.
    if ((entry.destination == "gallery" && out.clipartProgram.empty()) ||
        (entry.destination == "clipart" && out.clipartDir.empty())) {
        error = "[Files] " + name + ": " + entry.destination + " needs its [Clipart] folder";
        return false;
    }
    out.files.push_back(entry);
    return true;
}

// A path from a drive's root or a share, as the registry's readers need.
bool IsFullPath(const std::string& path) {
    const bool drive = path.size() > 2 && path[1] == ':' && path[2] == '\\';
    return drive || path.compare(0, 2, "\\\\") == 0;
}

bool ReadWord(const std::string& path, InstallDescription& out, std::string& error) {
    out.wordVersion.clear();
    out.wordHost.clear();
    if (Keys(path, "Word").empty()) return true;
    out.wordVersion = Value(path, "Word", "Version");
    out.wordHost = Value(path, "Word", "Path");
    if (out.wordVersion != "6" && out.wordVersion != "7" && out.wordVersion != "8") {
        error = "[Word] Version \"" + out.wordVersion + "\" is not 6, 7 or 8";
        return false;
    }
    if (out.wordHost.empty()) {
        error = "[Word] Path is missing";
        return false;
    }
    if (!IsFullPath(out.wordHost)) {
        error = "[Word] Path is not a full path: " + out.wordHost;
        return false;
    }
    return true;
}

}  // namespace

// Gives the first match, or null if there is none. The pointer goes into the description's own
// list and holds only until that list changes.
const FileEntry* AddressControlFile(const InstallDescription& description) {
    for (const auto& file : description.files) {
        if (AsciiEqualNoCase(file.name, "addressctl.dll")) return &file;
    }
    return nullptr;
}

bool ReadDescription(const std::string& path, InstallDescription& out, std::string& error) {
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        error = "the description file " + path + " does not exist";
        return false;
    }
    out.version = Value(path, "Product", "Version", "4.0");
    out.installDir = Value(path, "Product", "InstallDir");
    out.scanDisableMsg = Value(path, "Product", "ScanDisableMsg");
    out.pack = Value(path, "Pack", "Name", "Penwell 4.0");
    out.templateSubDir = Value(path, "Pack", "TemplateSubDir");
    out.templateDir = Value(path, "Pack", "TemplateDir");
    out.clipartDir = Value(path, "Clipart", "ClipartDir");
    out.clipartProgram = Value(path, "Clipart", "Path");
    out.files.clear();
    for (const auto& name : Keys(path, "Files")) {
        if (!ReadFileEntry(name, Value(path, "Files", name.c_str()), out, error)) return false;
    }
    out.importFilters.clear();
    for (const auto& extension : Keys(path, "Import Filters")) {
        const std::string value = Value(path, "Import Filters", extension.c_str());
        const size_t bar = value.find('|');
        if (extension.size() < 2 || extension[0] != '.' || bar == std::string::npos || bar == 0) {
            error = "[Import Filters] " + extension + ": not \".extension=library|entry\"";
            return false;
        }
        out.importFilters.push_back({extension, value.substr(0, bar), value.substr(bar + 1)});
    }
    if (!ReadProfiles(path, out, error)) return false;
    out.addressControlBook = Value(path, "Address Control", "File");
    if (!out.addressControlBook.empty() && !IsPlainName(out.addressControlBook)) {
        error = "[Address Control] File: not a file name beside the setup program";
        return false;
    }
    if (!out.addressControlBook.empty() && !AddressControlFile(out)) {
        error = "[Address Control] needs addressctl.dll in [Files]";
        return false;
    }
    out.newsHomePage = Value(path, "News", "HomePage");
    if (!ReadWord(path, out, error)) return false;
    if (out.installDir.empty()) {
        error = "[Product] InstallDir is missing";
        return false;
    }
    return true;
}
