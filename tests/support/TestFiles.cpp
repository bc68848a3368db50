#include "tests/support/TestFiles.h"

#include <fstream>
#include <sstream>
#include "framework/Handle.h"
#include "framework/WindowsFolder.h"

namespace {

int folderCounter = 0;

void RemoveContents(const std::string& folder) {
    WIN32_FIND_DATAA entry;
    const CFindHandle find(FindFirstFileA((folder + "\\*").c_str(), &entry));
    if (!find) return;
    do {
        const std::string name = entry.cFileName;
        // Every listing contains these two entries, and following them would recurse into the same
        // folder or its parent.
        if (name == "." || name == "..") continue;
        const std::string path = folder + "\\" + name;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // RemoveDirectoryA takes only empty folders, so the contents go first.
            RemoveContents(path);
            RemoveDirectoryA(path.c_str());
        } else {
            DeleteFileA(path.c_str());
        }
    } while (FindNextFileA(find.Get(), &entry));
}

}  // namespace

// The folder's search is closed before the folder itself is removed.
void RemoveFolderTree(const std::string& folder) {
    RemoveContents(folder);
    RemoveDirectoryA(folder.c_str());
}

CTempFile::CTempFile(const std::string& name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // Process ids come round again: a folder left by a run that was killed
    // must not be taken for a fresh one.
    do {
        // In process 1234 the first try is pwtest1234_1, and if that exists pwtest1234_2 follows.
        // A failure for another reason ends the loop.
        m_folder = std::string(temp) + "pwtest" + std::to_string(GetCurrentProcessId()) + "_" +
                   std::to_string(++folderCounter);
    } while (!CreateDirectoryA(m_folder.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
    // Only the folder is created; the file itself is left to the test.
    m_path = m_folder + "\\" + name;
}

CTempFile::~CTempFile() { RemoveFolderTree(m_folder); }

std::string BinPath(const std::string& name) {
    // Test programs sit in build\tests\..., the deliverables in build\bin.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    for (;;) {
        folder = folder.substr(0, folder.find_last_of('\\'));
        const std::string candidate = folder + "\\bin\\" + name;
        if (FileExists(candidate)) return candidate;
        if (folder.find('\\') == std::string::npos) return name;
    }
}

std::string ReadFileText(const std::string& path) {
    // Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty
    // string, so callers that care check FileExists first.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFileText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Folders count as existing too.
bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string IniValue(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& def) {
    char buffer[4096] = {};
    const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer, sizeof buffer,
                                             path.c_str());
    return std::string(buffer, n);
}

// m_contents is initialised from m_existed, so m_existed must stay declared before it.
CFileSnapshot::CFileSnapshot(const std::string& path)
    : m_path(path), m_existed(FileExists(path)), m_contents(m_existed ? ReadFileText(path) : std::string()) {}

CFileSnapshot::~CFileSnapshot() {
    // The profile functions may hold the file in their cache.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_path.c_str());
    if (m_existed)
        WriteFileText(m_path, m_contents);
    else
        DeleteFileA(m_path.c_str());
}

std::string UserSettingsPath() { return AfxWindowsFolder() + "da40.ini"; }

std::string CommonFilesFolder() {
    char value[MAX_PATH] = {};
    DWORD size = sizeof value - 1;
    RegGetValueA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir", RRF_RT_REG_SZ,
                 nullptr, value, &size);
    return value;
}
