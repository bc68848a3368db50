#include "outside/pack/FolderPack.h"

#include <windows.h>
#include <algorithm>
#include <vector>
#include "framework/Handle.h"
#include "outside/pack/FileBytes.h"
#include "outside/pack/PackExtract.h"
#include "outside/pack/ZipWriter.h"

namespace {

struct Found {
    std::string name;  // relative, with "/" as the zip format wants
    std::string path;
    bool folder = false;
    FILETIME written{};
};

// Every file and folder below the folder, sorted so that a pack's members
// do not depend on the order the file system lists them in.
void ListFolder(const std::string& folder, const std::string& prefix, std::vector<Found>& found) {
    std::vector<Found> here;
    WIN32_FIND_DATAA data;
    const CFindHandle find(FindFirstFileA((folder + "\\*").c_str(), &data));
    if (!find) return;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        Found item;
        item.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        item.name = prefix + name + (item.folder ? "/" : "");
        item.path = folder + "\\" + name;
        item.written = data.ftLastWriteTime;
        here.push_back(item);
    } while (FindNextFileA(find.Get(), &data));
    std::sort(here.begin(), here.end(), [](const Found& a, const Found& b) { return a.name < b.name; });
    for (const Found& item : here) {
        found.push_back(item);
        if (item.folder) ListFolder(item.path, item.name, found);
    }
}

}  // namespace

bool MakePack(const std::string& extractorPath, const std::string& folder, const std::string& output,
              std::string& error) {
    std::string pack, data;
    if (GetFileAttributesA((folder + "\\" + kPackScript).c_str()) == INVALID_FILE_ATTRIBUTES) {
        error = folder + " holds no " + kPackScript;
        return false;
    }
    if (!ReadWholeFile(extractorPath, pack)) {
        error = "cannot read the extractor " + extractorPath;
        return false;
    }
    std::vector<Found> found;
    ListFolder(folder, "", found);
    // The script last, as the extractor writes it, so that a tool that
    // unpacks in order also leaves it for the end.
    std::stable_partition(found.begin(), found.end(),
                          [](const Found& item) { return lstrcmpiA(item.name.c_str(), kPackScript) != 0; });

    CZipWriter writer(pack);
    for (const Found& item : found) {
        uint16_t date = 0, time = 0;
        DosTimeOf(item.written, date, time);
        if (item.folder) {
            writer.AddFolder(item.name, date, time);
            continue;
        }
        if (!ReadWholeFile(item.path, data) || !writer.AddFile(item.name, data, date, time)) {
            error = "cannot pack " + item.path;
            return false;
        }
    }
    if (!writer.Finish()) {
        error = "too many files for one pack";
        return false;
    }
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    if (!WriteWholeFile(output, pack, now)) {
        error = "cannot write " + output;
        return false;
    }
    return true;
}
