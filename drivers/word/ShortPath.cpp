#include "drivers/word/ShortPath.h"

bool TmShortPath(const std::string& path, std::string& shortPath, DWORD& error) {
    char buffer[MAX_PATH] = {};
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
    if (n == 0) {
        error = GetLastError();
        if (error == ERROR_SUCCESS) error = ERROR_INVALID_NAME;
        return false;
    }
    // A result that does not fit comes back as the size it needs.
    if (n >= sizeof buffer) {
        error = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    shortPath.assign(buffer, n);
    error = ERROR_SUCCESS;
    return true;
}
