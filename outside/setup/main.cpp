// Lays the product's installation into the current prefix, or removes it:
//   pwsetup install DESCRIPTION.ini
//   pwsetup remove DESCRIPTION.ini
#include <windows.h>
#include <cstdio>
#include <string>
#include "outside/setup/Description.h"
#include "outside/setup/Installation.h"

namespace {

// Cuts at the last backslash and drops it: "C:\setup\pwsetup.exe" gives "C:\setup".
std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path);
    return program.substr(0, program.find_last_of('\\'));
}

// GetFullPathNameA resolves a relative name against the current directory. If the buffer is too
// small it returns the size needed, so a result of MAX_PATH or more, like 0 for failure, hands the
// path back as given.
std::string FullPath(const char* path) {
    char full[MAX_PATH] = {};
    const DWORD n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(full, n) : std::string(path);
}

}  // namespace

int main(int argc, char** argv) {
    // The verb stays empty unless there are exactly two arguments, so argv[1] and argv[2] are read
    // only when present. The exit code is 2 for wrong usage, 1 for a failure.
    const std::string verb = argc == 3 ? argv[1] : "";
    if (verb != "install" && verb != "remove") {
        std::fprintf(stderr, "usage: pwsetup install|remove DESCRIPTION.ini\n");
        return 2;
    }
    InstallDescription description;
    std::string error;
    if (!ReadDescription(FullPath(argv[2]), description, error)) {
        std::fprintf(stderr, "pwsetup: %s\n", error.c_str());
        return 1;
    }
    error = verb == "install" ? LayInstallation(description, ProgramFolder()) : RemoveInstallation(description);
    if (!error.empty()) {
        std::fprintf(stderr, "pwsetup: %s\n", error.c_str());
        // Leave nothing half laid.
        if (verb == "install") RemoveInstallation(description);
        return 1;
    }
    return 0;
}
