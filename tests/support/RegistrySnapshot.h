#pragma once

#include <windows.h>
#include <memory>
#include <string>

// Saves a registry key's whole tree and puts it back (or removes the key,
// if it did not exist) at destruction, so a test leaves the prefix as it
// found it.
class CRegistrySnapshot {
public:
    CRegistrySnapshot(HKEY root, const std::string& path);
    ~CRegistrySnapshot();
    CRegistrySnapshot(const CRegistrySnapshot&) = delete;
    CRegistrySnapshot& operator=(const CRegistrySnapshot&) = delete;

    struct Tree;

private:
    HKEY m_root;
    std::string m_path;
    std::unique_ptr<Tree> m_saved;
};

// The same for one value of a key.
class CRegistryValueSnapshot {
public:
    CRegistryValueSnapshot(HKEY root, const std::string& path, const std::string& name);
    ~CRegistryValueSnapshot();
    CRegistryValueSnapshot(const CRegistryValueSnapshot&) = delete;
    CRegistryValueSnapshot& operator=(const CRegistryValueSnapshot&) = delete;

private:
    HKEY m_root;
    std::string m_path;
    std::string m_name;
    bool m_existed = false;
    DWORD m_type = 0;
    std::string m_data;
};

// Removes a key with everything below it; true when it is gone.
bool DeleteRegistryTree(HKEY root, const std::string& path);
// Creates the key as needed and sets a text value.
bool SetRegistryText(HKEY root, const std::string& path, const std::string& name, const std::string& value);
