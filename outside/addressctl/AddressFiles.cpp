/*
 * Fetches the book file's path from the settings file beside the DLL, with a buffer far larger
 * than MAX_PATH, and gives empty text when there is no settings path to read.
 */
#include "outside/addressctl/AddressFiles.h"

#include <windows.h>
#include <vector>
#include "outside/olecontrol/ControlModule.h"

std::string ReadBookFileSetting() {
    const std::string settings = ControlModuleFileBeside(".ini");
    if (settings.empty()) return std::string();
    // A path may be longer than MAX_PATH with the \\?\ form.
    std::vector<char> value(32768);
    const DWORD n = GetPrivateProfileStringA("Book", "File", "", value.data(), static_cast<DWORD>(value.size()),
                                             settings.c_str());
    return std::string(value.data(), n);
}

