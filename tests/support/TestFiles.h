#pragma once

#include <windows.h>
#include <string>

// A file name in a fresh folder of its own under the temp directory; the
// folder and whatever the test left in it go at destruction.
class CTempFile {
public:
    explicit CTempFile(const std::string& name = "command.ini");
    ~CTempFile();
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;

    const std::string& Path() const { return m_path; }
    const char* c_str() const { return m_path.c_str(); }
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    std::string m_path;
};

// Keeps a file's contents and puts them back (or removes the file, if it
// did not exist) at destruction.
class CFileSnapshot {
public:
    explicit CFileSnapshot(const std::string& path);
    ~CFileSnapshot();
    CFileSnapshot(const CFileSnapshot&) = delete;
    CFileSnapshot& operator=(const CFileSnapshot&) = delete;

private:
    std::string m_path;
    bool m_existed;
    std::string m_contents;
};

// da40.ini in the Windows directory.
std::string UserSettingsPath();

// The system's common files folder (CommonFilesDir).
std::string CommonFilesFolder();

// The path of a deliverable or stand-in in the build's bin folder.
std::string BinPath(const std::string& name);

std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);
// A folder with everything in it.
void RemoveFolderTree(const std::string& folder);

// One value through the plain Windows profile function, no escaping.
std::string IniValue(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& def = "");
