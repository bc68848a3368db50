/*
 * Decodes the whole archive in memory before it touches the disk, so a refusal for a bad name or
 * damaged data comes ahead of the first write. Ordinary members then go out in directory order,
 * with their parent folders made first. The script member is held back, written under a temporary
 * name and renamed once the callback has run. Without a script the callback still runs, after the
 * last write.
 */
#include "outside/pack/PackExtract.h"

#include <windows.h>
#include <vector>
#include "outside/pack/EntryPath.h"
#include "outside/pack/FileBytes.h"
#include "outside/pack/ZipReader.h"

namespace {

struct Member {
    std::string path;  // below the folder
    bool folder = false;
    std::string data;
    FILETIME written{};
};

// Creates each folder of the path below the base, as needed.
bool MakeFolders(const std::string& base, const std::string& path) {
    // Stops at each backslash: "a\b\c.txt" makes "a", then "a\b". The part after the last
    // backslash is not made, so a folder's own path must end in one to be created.
    for (size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', slash + 1)) {
        const std::string folder = base + "\\" + path.substr(0, slash);
        // Members that share a folder come through here again, so one that already exists counts
        // as success.
        if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return true;
}

}  // namespace

ExtractResult ExtractPack(const std::string& packBytes, const std::string& folder,
                          const std::function<void()>& beforeScript) {
    CZipReader reader(packBytes);
    if (!reader.ReadDirectory()) return ExtractResult::NotAPack;
    std::vector<Member> members;
    for (const ZipEntry& entry : reader.Entries()) {
        Member member;
        if (!PackEntryPath(entry.name, member.path)) return ExtractResult::BadName;
        member.folder = entry.IsFolder();
        member.written = FileTimeOfDos(entry.dosDate, entry.dosTime);
        if (!member.folder && !reader.ReadData(entry, member.data)) return ExtractResult::NotAPack;
        members.push_back(std::move(member));
    }

    const Member* script = nullptr;
    for (const Member& member : members) {
        // The comparison ignores case and covers the whole path, so a setup.ini in a sub-folder is
        // written as an ordinary member. The pointer stays good because the vector no longer
        // grows.
        if (!member.folder && lstrcmpiA(member.path.c_str(), kPackScript) == 0) {
            script = &member;
            continue;
        }
        if (!MakeFolders(folder, member.path)) return ExtractResult::WriteFailed;
        if (!member.folder && !WriteWholeFile(folder + "\\" + member.path, member.data, member.written))
            return ExtractResult::WriteFailed;
    }
    if (!script) {
        beforeScript();
        return ExtractResult::Done;
    }
    const std::string scriptPath = folder + "\\" + kPackScript;
    const std::string whole = scriptPath + ".new";
    // A failed write may leave part of the file behind, hence the delete.
    if (!WriteWholeFile(whole, script->data, script->written)) {
        DeleteFileA(whole.c_str());
        return ExtractResult::WriteFailed;
    }
    beforeScript();
    if (!MoveFileExA(whole.c_str(), scriptPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(whole.c_str());
        return ExtractResult::WriteFailed;
    }
    return ExtractResult::Done;
}
