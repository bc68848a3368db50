/*
 * Converts counter ticks to seconds and finds the bin folder by cutting two names off the running
 * program's path: build\bench\x.exe gives build\bin\.
 */
#include "bench/BenchSupport.h"

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string BinFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder = folder.substr(0, folder.find_last_of('\\'));  // build\bench
    return folder.substr(0, folder.find_last_of('\\')) + "\\bin\\";
}
