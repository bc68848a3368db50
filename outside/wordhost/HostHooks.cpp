/*
 * Reads settings from profile files and logs macro runs to another such file. Values are fetched
 * through the profile functions at each call and none is cached here, so an edited file counts
 * from the next call. The start, failure and log settings come from wordhost.ini, while a run's
 * parameters come from the command file the caller passes.
 */
#include "outside/wordhost/HostHooks.h"

#include <vector>

namespace {

const char kHooks[] = "wordhost.ini";

std::string Read(const char* file, const char* section, const char* key, const char* def = "") {
    std::vector<char> buffer(32768);
    const DWORD n = GetPrivateProfileStringA(section, key, def, buffer.data(), static_cast<DWORD>(buffer.size()), file);
    return std::string(buffer.data(), n);
}

CStartHooks::When ReadWhen(const char* key, const char* never) {
    const std::string value = Read(kHooks, "Start", key);
    if (lstrcmpiA(value.c_str(), "late") == 0) return CStartHooks::When::Late;
    if (lstrcmpiA(value.c_str(), never) == 0) return CStartHooks::When::Never;
    // A missing key reads as empty text and ends up here, as does an unknown word.
    return CStartHooks::When::Now;
}

DWORD ReadDelay(const char* key, DWORD def) {
    return GetPrivateProfileIntA("Start", key, static_cast<INT>(def), kHooks);
}

// The key names of a section; GetPrivateProfileString lists them NUL
// separated, its length counting the NUL after the last one.
std::vector<std::string> Keys(const std::string& file, const char* section) {
    std::vector<char> buffer(65536);
    const DWORD n =
        GetPrivateProfileStringA(section, nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    std::vector<std::string> keys;
    // Keys A and Bc arrive as A, NUL, B, c, NUL with n = 5: at goes 0, 2, 5 and the loop ends.
    for (DWORD at = 0; at < n && buffer[at];) {
        const std::string key(&buffer[at]);
        keys.push_back(key);
        at += static_cast<DWORD>(key.size()) + 1;
    }
    return keys;
}

void Write(const std::string& file, const std::string& section, const std::string& key, const std::string& value) {
    // A log that cannot be written is the tests' loss alone: the macro
    // still runs as it would without one.
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str());
}

}  // namespace

CStartHooks ReadStartHooks() {
    CStartHooks hooks;
    hooks.startupMacro = ReadWhen("StartupMacro", "none");
    hooks.startupDelayMs = ReadDelay("StartupDelay", hooks.startupDelayMs);
    hooks.window = ReadWhen("Window", "never");
    hooks.windowDelayMs = ReadDelay("WindowDelay", hooks.windowDelayMs);
    return hooks;
}

bool MacroFailHook(const std::string& macro, long& number, std::string& description) {
    const std::string failing = Read(kHooks, "Fail", "Macro");
    // Without the empty test, a missing setting would match an empty macro name. On false, number
    // and description are left untouched.
    if (failing.empty() || lstrcmpiA(failing.c_str(), macro.c_str()) != 0) return false;
    number = static_cast<long>(GetPrivateProfileIntA("Fail", "Number", 0, kHooks));
    description = Read(kHooks, "Fail", "Description");
    return true;
}

void LogMacroRun(const std::string& macro, const std::string& commandFile) {
    const std::string log = Read(kHooks, "Log", "File");
    if (log.empty()) return;
    const std::string num = std::to_string(GetPrivateProfileIntA("Macros", "Num", 0, log.c_str()) + 1);
    const std::string section = "Macro " + num;
    // A null key removes the whole section, so no keys left under this number mix with the new
    // run's.
    WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, log.c_str());
    if (!commandFile.empty()) {
        for (const std::string& key : Keys(commandFile, "Macro Params"))
            Write(log, section, key, Read(commandFile.c_str(), "Macro Params", key.c_str()));
    }
    // Written after the parameters, so it replaces a parameter that is itself called Command.
    Write(log, section, "Command", commandFile);
    Write(log, "Macros", num, macro);
    // Num goes last, so it counts a run only after its section and name have been written.
    Write(log, "Macros", "Num", num);
}

std::string MacroCommandFile() { return Read("zedave.ini", "Command Files", "DA40"); }
