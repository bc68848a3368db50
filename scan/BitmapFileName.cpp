/*
 * Works out full paths for bitmap files, with the temporary folder as the base.
 * ProposeBitmapFileName borrows a unique name from the system and changes its extension, while
 * FullBitmapFileName completes a name that the caller already has.
 */
#include "scan/BitmapFileName.h"

#include <windows.h>
#include <shlwapi.h>

namespace {

// Tries this many unique temporary names before giving up.
constexpr int kAttempts = 100;

std::string TemporaryFolder() {
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof folder, folder);
    // A length beyond the buffer is the size that would have been needed, not a path that was
    // written.
    if (length == 0 || length >= sizeof folder) return std::string();
    return std::string(folder, length);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string WithBitmapExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("\\/");
    // A dot counts only after the last slash: "C:\a.b\scn1" becomes "C:\a.b\scn1.bmp", while
    // "C:\a\scn1.tmp" loses its ".tmp".
    const size_t end = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : path.size();
    return path.substr(0, end) + ".bmp";
}

}  // namespace

std::string ProposeBitmapFileName() {
    const std::string folder = TemporaryFolder();
    if (folder.empty()) return std::string();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The platform's unique name exists only as ".tmp" and is made as an
        // empty file: remove it and check the ".bmp" name on its own.
        char unique[MAX_PATH] = {};
        if (!GetTempFileNameA(folder.c_str(), "scn", 0, unique)) return std::string();
        DeleteFileA(unique);
        if (Exists(unique)) return std::string();
        const std::string bitmap = WithBitmapExtension(unique);
        // The size limit leaves room for the terminating null in a MAX_PATH buffer. A taken or
        // overlong name leads to another attempt.
        if (bitmap.size() < MAX_PATH && !Exists(bitmap)) return bitmap;
    }
    return std::string();
}

std::string FullBitmapFileName(const std::string& name) {
    std::string path = name;
    if (PathIsRelativeA(name.c_str())) {
        const std::string folder = TemporaryFolder();
        if (folder.empty()) return name;
        // GetTempPathA ends the folder with a backslash, so none is added here.
        path = folder + name;
    }
    char full[MAX_PATH] = {};
    // This also resolves dot parts: "C:\Temp\" with "..\a.bmp" gives "C:\a.bmp".
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) return path;
    return std::string(full, length);
}
