#include "outside/setup/FileTree.h"

#include <windows.h>
#include <functional>
#include "framework/Handle.h"

namespace {

bool IsFolder(const WIN32_FIND_DATAA& found) { return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

bool IsDotEntry(const WIN32_FIND_DATAA& found) {
    const std::string name = found.cFileName;
    return name == "." || name == "..";
}

// Calls visit for each entry of a folder but "." and ".."; stops at the
// first false.
bool ForEachEntry(const std::string& folder, const std::function<bool(const WIN32_FIND_DATAA&)>& visit) {
    WIN32_FIND_DATAA found = {};
    const CFindHandle find(FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!find) return true;
    do {
        if (!IsDotEntry(found) && !visit(found)) return false;
    } while (FindNextFileA(find.Get(), &found));
    return true;
}

}  // namespace

bool MakeFolder(const std::string& path) {
    // Each missing level in turn, so a deep install folder can be named.
    for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
    CreateDirectoryA(path.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CopyFolderTree(const std::string& from, const std::string& to) {
    if (!MakeFolder(to)) return false;
    return ForEachEntry(from, [&](const WIN32_FIND_DATAA& found) {
        const std::string source = from + "\\" + found.cFileName;
        const std::string target = to + "\\" + found.cFileName;
        return IsFolder(found) ? CopyFolderTree(source, target) : CopyFileA(source.c_str(), target.c_str(), FALSE) != 0;
    });
}

void DeleteFolderTree(const std::string& path) {
    ForEachEntry(path, [&](const WIN32_FIND_DATAA& found) {
        const std::string entry = path + "\\" + found.cFileName;
        if (IsFolder(found))
            DeleteFolderTree(entry);
        else
            DeleteFileA(entry.c_str());
        return true;
    });
    RemoveDirectoryA(path.c_str());
}
