/*
 * Gathers the pictures of a folder tree as paths relative to its root. FindClipart starts Collect
 * at the root, Collect calls itself for subfolders and appends to the same vector, and the result
 * is sorted once at the end. ClipartPath serves both the search pattern here and callers that need
 * a full path.
 */
#include "outside/clipview/ClipartCatalogue.h"

#include <windows.h>
#include <algorithm>
#include "framework/AsciiCase.h"
#include "framework/Handle.h"

namespace {

bool IsPicture(const std::string& name) {
    // The last dot decides: "a.bmp.txt" is no picture.
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    const std::string extension = name.substr(dot);
    return AsciiEqualNoCase(extension, ".wmf") || AsciiEqualNoCase(extension, ".bmp") ||
           AsciiEqualNoCase(extension, ".png");
}

void Collect(const std::string& folder, const std::string& relative, std::vector<std::string>& out) {
    WIN32_FIND_DATAA found;
    // A non-empty relative path ends in a backslash, so "Birds\" under "C:\Art" searches
    // "C:\Art\Birds\*".
    const CFindHandle find(FindFirstFileA(ClipartPath(folder, relative + "*").c_str(), &found));
    // A folder that cannot be searched adds nothing, and the walk goes on with its siblings.
    if (!find) return;
    do {
        const std::string name = found.cFileName;
        // Descending into these two entries would recurse without end.
        if (name == "." || name == "..") continue;
        // Linked folders are not followed: they may loop.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            Collect(folder, relative + name + "\\", out);
        else if (IsPicture(name))
            out.push_back(relative + name);
    } while (FindNextFileA(find.Get(), &found));
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
}

}  // namespace

std::vector<std::string> FindClipart(const std::string& folder) {
    std::vector<std::string> pictures;
    // ClipartPath calls back() on the folder, which is undefined for an empty string.
    if (folder.empty()) return pictures;
    Collect(folder, "", pictures);
    std::sort(pictures.begin(), pictures.end(), LessNoCase);
    return pictures;
}

std::string ClipartPath(const std::string& folder, const std::string& relative) {
    return folder.back() == '\\' ? folder + relative : folder + "\\" + relative;
}
