#pragma once

#include <string>
#include <vector>

// cardbridge.dll from bin/ copied into the installation's shared folder
// (where contactdesk looks for it) for the object's lifetime; the folder's
// earlier state is put back afterwards. contactdesk frees the library at
// the end of each call, so the file can go again.
class CSharedCardBridge {
public:
    CSharedCardBridge();
    ~CSharedCardBridge();
    CSharedCardBridge(const CSharedCardBridge&) = delete;
    CSharedCardBridge& operator=(const CSharedCardBridge&) = delete;

    bool Ok() const { return m_ok; }

private:
    std::string m_path;
    std::vector<std::string> m_madeFolders;  // innermost last
    bool m_existed = false;
    std::string m_saved;
    bool m_ok = false;
};
