/*
 * Reads the messaging profiles from the current user's registry. Each call opens the key anew and
 * keeps nothing, so changes show at the next call. A key or value that cannot be read comes back
 * as an empty result, not as an error.
 */
#include "outside/mapi/Profiles.h"

#include <windows.h>
#include "framework/AsciiCase.h"
#include "framework/Handle.h"

namespace {

const char kProfilesKey[] = "Software\\Microsoft\\Windows Messaging Subsystem\\Profiles";

CRegKey OpenProfiles() { return AfxRegOpenKey(HKEY_CURRENT_USER, kProfilesKey, KEY_READ); }

std::string ReadText(HKEY key, const char* name) {
    std::string text;
    // A failed query and an empty value look the same to the caller.
    return AfxRegQueryText(key, name, 32 * 1024, text) ? text : std::string();
}

}  // namespace

namespace profiles {

bool Installed() { return static_cast<bool>(OpenProfiles()); }

std::vector<std::string> Names() {
    std::vector<std::string> names;
    const CRegKey key = OpenProfiles();
    for (DWORD i = 0; key; ++i) {
        char name[256];
        // RegEnumKeyExA overwrites this with the name's length, so it must be set to the full
        // buffer size again on each pass.
        DWORD length = sizeof name;
        // Any failure ends the list, the normal end of the subkeys included.
        if (RegEnumKeyExA(key.Get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    return names;
}

std::string DefaultName() {
    const CRegKey key = OpenProfiles();
    return key ? ReadText(key.Get(), "DefaultProfile") : std::string();
}

std::string Find(const std::string& name) {
    for (const std::string& profile : Names()) {
        // Returns the registry's spelling, not the caller's: asking for "work" finds "Work".
        if (AsciiEqualNoCase(profile, name)) return profile;
    }
    return {};
}

std::string AddressFile(const std::string& name) {
    const CRegKey key = AfxRegOpenKey(HKEY_CURRENT_USER, std::string(kProfilesKey) + "\\" + name, KEY_READ);
    return key ? ReadText(key.Get(), "AddressFile") : std::string();
}

}  // namespace profiles
