/*
 * Asks the system for the path, treating an answer too long for MAX_PATH as none.
 */
#include "framework/WindowsFolder.h"

#include <windows.h>

std::string AfxWindowsFolder() {
    char dir[MAX_PATH] = {};
    const UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
    std::string path(dir, n < MAX_PATH ? n : 0);
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path;
}
