/*
 * Finds the settings and log files from the module's own path and opens them afresh at each call,
 * keeping nothing open in between. The one shared state is the module handle, which must be set
 * first: while it is null, the path is that of the running program. When no path can be had,
 * settings keep their defaults and log lines are dropped.
 */
#include "outside/filters/FilterFiles.h"

#include "framework/Handle.h"

namespace {

HMODULE theModule = nullptr;

// The library's own path with its extension replaced.
std::string BesideFilter(const char* extension) {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(theModule, path, MAX_PATH);
    // A full buffer means the path was cut short, so it counts as a failure just as zero does.
    if (n == 0 || n >= MAX_PATH) return std::string();
    std::string file(path, n);
    const size_t dot = file.find_last_of('.');
    const size_t slash = file.find_last_of('\\');
    // A dot before the last backslash belongs to a folder: C:\a.b\filter keeps its whole name.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) file.erase(dot);
    return file + extension;
}

}  // namespace

void SetFilterModule(HMODULE module) { theModule = module; }

FilterSettings ReadFilterSettings() {
    FilterSettings settings;
    const std::string file = BesideFilter(".ini");
    if (file.empty()) return settings;
    settings.filterInfo = static_cast<int>(GetPrivateProfileIntA("Filter", "FilterInfo", 2, file.c_str()));
    settings.noPicture = GetPrivateProfileIntA("Filter", "NoPicture", 0, file.c_str()) != 0;
    settings.pumpMs = static_cast<int>(GetPrivateProfileIntA("Filter", "PumpMs", 0, file.c_str()));
    return settings;
}

void LogFilterEvent(const std::string& line) {
    const std::string file = BesideFilter(".log");
    if (file.empty()) return;
    // Appending keeps the lines of several processes whole.
    const CFileHandle log(CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log) return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(log.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}
