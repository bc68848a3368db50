#include "outside/setup/Registration.h"

#include <windows.h>
#include <cstring>
#include <vector>
#include "framework/AsciiCase.h"
#include "framework/Handle.h"

namespace {

constexpr DWORD kServerTimeoutMs = 60000;

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    const size_t length = std::strlen(suffix);
    return text.size() >= length && AsciiEqualNoCase(text.substr(text.size() - length), suffix);
}

bool IsProgram(const std::string& path) { return EndsWithNoCase(path, ".exe"); }

std::string RunSwitch(const std::string& path, const char* option) {
    // Quoted: an unquoted path with blanks may start another program.
    std::string line = "\"" + path + "\" " + option;
    std::vector<char> command(line.begin(), line.end());
    command.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return "cannot start " + line;
    const CKernelHandle process(info.hProcess);
    const CKernelHandle thread(info.hThread);
    DWORD code = 1;
    if (WaitForSingleObject(process.Get(), kServerTimeoutMs) != WAIT_OBJECT_0) return line + " did not end";
    GetExitCodeProcess(process.Get(), &code);
    return code == 0 ? std::string() : line + " ended with " + std::to_string(code);
}

std::string CallEntry(const std::string& path, const char* entry) {
    const CModule library = AfxLoadModule(path);
    if (!library) return "cannot load " + path;
    const auto call = AfxGetProc<HRESULT(STDAPICALLTYPE*)()>(library.Get(), entry);
    if (!call) return path + " has no " + entry;
    const HRESULT result = call();
    return SUCCEEDED(result) ? std::string() : std::string(entry) + " of " + path + " failed";
}

}  // namespace

bool IsRegistrable(const std::string& name) { return IsProgram(name) || EndsWithNoCase(name, ".dll"); }

std::string RegisterServer(const std::string& path) {
    return IsProgram(path) ? RunSwitch(path, "/RegServer") : CallEntry(path, "DllRegisterServer");
}

std::string UnregisterServer(const std::string& path) {
    return IsProgram(path) ? RunSwitch(path, "/UnregServer") : CallEntry(path, "DllUnregisterServer");
}
