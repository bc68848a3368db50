/*
 * Builds a resource library at run time: copies the empty shell beside the test program, writes
 * the files into the copy, loads it and makes it the module of m_app. The first step that fails
 * leaves its reason in m_error and no module.
 */
#include "tests/graphics/DibResources.h"

namespace {

std::string ShellPath() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    return folder.substr(0, folder.find_last_of('\\') + 1) + "dibshell.dll";
}

// Call it before any other API call can replace the error code.
std::string LastError(const char* what) { return std::string(what) + " failed, error " + std::to_string(GetLastError()); }

}  // namespace

CDibResources::CDibResources(const std::vector<std::string>& files) {
    if (!CopyFileA(ShellPath().c_str(), m_file.c_str(), FALSE)) {
        m_error = LastError("copying dibshell.dll");
        return;
    }
    const HANDLE update = BeginUpdateResourceA(m_file.c_str(), TRUE);
    if (!update) {
        m_error = LastError("BeginUpdateResource");
        return;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        // The id is still used up: with the second entry empty, the third keeps id 3.
        if (files[i].empty()) continue;
        if (!UpdateResourceA(update, "DIB", MAKEINTRESOURCEA(kFirstId + i), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                             const_cast<char*>(files[i].data()), static_cast<DWORD>(files[i].size()))) {
            m_error = LastError("UpdateResource");
            EndUpdateResourceA(update, TRUE);
            return;
        }
    }
    // The resources reach the file only here, so loading has to wait.
    if (!EndUpdateResourceA(update, FALSE)) {
        m_error = LastError("EndUpdateResource");
        return;
    }
    m_module.Reset(LoadLibraryA(m_file.c_str()));
    if (!m_module) {
        m_error = LastError("LoadLibrary");
        return;
    }
    m_app.m_hInstance = m_module.Get();
}

const BYTE* CDibResources::Bytes(UINT id) const {
    const HRSRC resource = FindResourceA(m_module.Get(), MAKEINTRESOURCEA(id), "DIB");
    return resource ? static_cast<const BYTE*>(LockResource(LoadResource(m_module.Get(), resource))) : nullptr;
}
