// Makes a pack from a folder holding setup.ini:
//
//   packmake FOLDER OUTPUT
//
// OUTPUT becomes packextract.exe (taken from this program's own folder)
// with a zip archive of FOLDER appended, sub-folders kept.
#include <windows.h>
#include <cstdio>
#include <string>
#include "outside/pack/FolderPack.h"

namespace {

std::string ExtractorBesideMe() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string self(path, n < MAX_PATH ? n : 0);
    const size_t slash = self.find_last_of("\\/");
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "\\packextract.exe";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: packmake FOLDER OUTPUT\n");
        return 2;
    }
    try {
        std::string error;
        if (!MakePack(ExtractorBesideMe(), argv[1], argv[2], error)) {
            std::fprintf(stderr, "packmake: %s\n", error.c_str());
            return 1;
        }
        return 0;
    } catch (...) {
        std::fprintf(stderr, "packmake: out of memory\n");
        return 1;
    }
}
