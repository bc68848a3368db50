/*
 * Places cardbridge.dll at the path the installation data gives and undoes this on destruction.
 * The constructor records the folders it made and the bytes of any earlier file, and the
 * destructor works from those records. Without a path, neither touches the disk.
 */
#include "tests/address/contactdesk/SharedCardBridge.h"

#include <windows.h>
#include "shared/InstallData.h"
#include "tests/support/TestFiles.h"

CSharedCardBridge::CSharedCardBridge() {
    char path[MAX_PATH] = {};
    CTmInstallData install;
    if (!install.GetBridgeLibrary(path, sizeof path)) return;
    m_path = path;
    // Make the folders on the way that are missing, remembering them.
    for (size_t slash = m_path.find('\\', 3); slash != std::string::npos; slash = m_path.find('\\', slash + 1)) {
        const std::string folder = m_path.substr(0, slash);
        if (GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES && CreateDirectoryA(folder.c_str(), nullptr))
            m_madeFolders.push_back(folder);
    }
    // Must come before the copy, which overwrites whatever is there.
    m_existed = FileExists(m_path);
    if (m_existed) m_saved = ReadFileText(m_path);
    m_ok = CopyFileA(BinPath("cardbridge.dll").c_str(), m_path.c_str(), FALSE) != FALSE;
}

CSharedCardBridge::~CSharedCardBridge() {
    if (m_path.empty()) return;
    if (m_existed)
        WriteFileText(m_path, m_saved);
    else
        DeleteFileA(m_path.c_str());
    // Innermost first, since RemoveDirectoryA refuses a folder that is not empty.
    for (auto folder = m_madeFolders.rbegin(); folder != m_madeFolders.rend(); ++folder) RemoveDirectoryA(folder->c_str());
}
