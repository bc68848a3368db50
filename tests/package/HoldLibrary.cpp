// Holds a library loaded, as a program using it would, so that the setup
// and the uninstaller meet a file in use: loads the path given, prints
// "loaded", and ends after the given number of seconds.
//   holdlibrary PATH SECONDS
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include "framework/Handle.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: holdlibrary PATH SECONDS\n");
        return 2;
    }
    const CModule library = AfxLoadModule(argv[1]);
    if (!library) {
        std::fprintf(stderr, "cannot load %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    std::printf("loaded\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
    return 0;
}
