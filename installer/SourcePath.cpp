/*
 * Joins a folder and a script's source, then compares their full forms to tell whether the result
 * lies in the folder. Resolving both first means that ".." is judged by where it leads.
 */
#include "installer/SourcePath.h"

#include <windows.h>

namespace {

// Empty on failure and when the buffer is too small, in which case the call returns the size it
// needs.
std::string FullPath(const std::string& path) {
    char full[MAX_PATH * 2] = {};
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return n > 0 && n < sizeof full ? std::string(full, n) : std::string();
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.c_str(), static_cast<int>(prefix.size()),
                          prefix.c_str(), static_cast<int>(prefix.size())) == CSTR_EQUAL;
}

}  // namespace

bool TmPackSourcePath(const std::string& folder, const std::string& source, std::string& path) {
    path = folder + "\\" + source;
    if (source.find(':') != std::string::npos) return false;
    if (!source.empty() && (source[0] == '\\' || source[0] == '/')) return false;
    const std::string base = FullPath(folder);
    const std::string full = FullPath(path);
    if (base.empty() || full.empty()) return false;
    // The folder itself names no file; the line is then skipped as missing.
    if (full.size() == base.size()) return StartsWithNoCase(full, base);
    // The added backslash matters: for the folder "C:\T", the path "C:\T2\a" begins with "C:\T"
    // but not with "C:\T\".
    return StartsWithNoCase(full, base + "\\");
}
