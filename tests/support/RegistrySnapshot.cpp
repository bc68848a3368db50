/*
 * Copies registry content into memory and writes it back when the snapshot object is destroyed.
 * CRegistrySnapshot reads a key recursively into a Tree through Save; its destructor deletes the
 * current key and rebuilds it with Restore. CRegistryValueSnapshot does this for a single value
 * and leaves the key's other values alone. Snapshots of overlapping keys must be destroyed in
 * reverse order of construction, or an older state is overwritten by a newer one.
 */
#include "tests/support/RegistrySnapshot.h"

#include <vector>
#include "framework/Handle.h"

// Values are kept as raw bytes with their type, so restoring needs no knowledge of the format. The
// destructor of CRegistrySnapshot has to follow this definition, because unique_ptr needs the
// complete type to delete it.
struct CRegistrySnapshot::Tree {
    struct Value {
        std::string name;
        DWORD type;
        std::vector<BYTE> data;
    };
    std::vector<Value> values;
    std::vector<std::pair<std::string, std::unique_ptr<Tree>>> children;
};

namespace {

std::unique_ptr<CRegistrySnapshot::Tree> Save(HKEY key) {
    auto tree = std::make_unique<CRegistrySnapshot::Tree>();
    for (DWORD i = 0;; ++i) {
        char name[16384];
        DWORD nameLength = sizeof name, type = 0, size = 0;
        if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        std::vector<BYTE> data(size);
        // The first call replaced the buffer size with the name's length, so it is set again
        // before the second call fetches the data.
        nameLength = sizeof name;
        RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data.data(), &size);
        tree->values.push_back({std::string(name, nameLength), type, data});
    }
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        const CRegKey child = AfxRegOpenKey(key, name, KEY_READ);
        if (!child) continue;
        tree->children.emplace_back(name, Save(child.Get()));
    }
    return tree;
}

void Restore(HKEY root, const std::string& path, const CRegistrySnapshot::Tree& tree) {
    const CRegKey key = AfxRegCreateKey(root, path, KEY_ALL_ACCESS);
    if (!key) return;
    for (const auto& value : tree.values) {
        RegSetValueExA(key.Get(), value.name.c_str(), 0, value.type, value.data.data(),
                       static_cast<DWORD>(value.data.size()));
    }
    // The parent key already exists at this point, and a child without values is still created by
    // its own call.
    for (const auto& child : tree.children) Restore(root, path + "\\" + child.first, *child.second);
}

}  // namespace

// Works depth first, since RegDeleteKeyA refuses a key that has subkeys.
bool DeleteRegistryTree(HKEY root, const std::string& path) {
    if (const CRegKey key = AfxRegOpenKey(root, path, KEY_ALL_ACCESS)) {
        for (;;) {
            char name[256];
            DWORD nameLength = sizeof name;
            // Index 0 is asked for each time because deleting a subkey moves the next one up. A
            // subkey that cannot be deleted ends the loop, which would otherwise meet it forever.
            if (RegEnumKeyExA(key.Get(), 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            if (!DeleteRegistryTree(root, path + "\\" + name)) break;
        }
    }
    const LONG result = RegDeleteKeyA(root, path.c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

bool SetRegistryText(HKEY root, const std::string& path, const std::string& name, const std::string& value) {
    const CRegKey key = AfxRegCreateKey(root, path, KEY_ALL_ACCESS);
    // The stored size counts the terminating null: "abc" is written as 4 bytes.
    return key && RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

CRegistrySnapshot::CRegistrySnapshot(HKEY root, const std::string& path) : m_root(root), m_path(path) {
    if (const CRegKey key = AfxRegOpenKey(root, path, KEY_READ)) m_saved = Save(key.Get());
}

CRegistrySnapshot::~CRegistrySnapshot() {
    // Deleting first removes values and subkeys added since the snapshot, which writing the old
    // ones back would leave in place.
    DeleteRegistryTree(m_root, m_path);
    if (m_saved) Restore(m_root, m_path, *m_saved);
}

CRegistryValueSnapshot::CRegistryValueSnapshot(HKEY root, const std::string& path, const std::string& name)
    : m_root(root), m_path(path), m_name(name) {
    const CRegKey key = AfxRegOpenKey(root, path, KEY_READ);
    if (!key) return;
    DWORD size = 0;
    // The first query gives only the type and size; m_existed becomes true only once the second
    // has fetched the data.
    if (RegQueryValueExA(key.Get(), name.c_str(), nullptr, &m_type, nullptr, &size) == ERROR_SUCCESS) {
        m_data.resize(size);
        m_existed = RegQueryValueExA(key.Get(), name.c_str(), nullptr, &m_type, reinterpret_cast<BYTE*>(&m_data[0]),
                                     &size) == ERROR_SUCCESS;
    }
}

CRegistryValueSnapshot::~CRegistryValueSnapshot() {
    const CRegKey key = AfxRegCreateKey(m_root, m_path, KEY_ALL_ACCESS);
    if (!key) return;
    if (m_existed)
        RegSetValueExA(key.Get(), m_name.c_str(), 0, m_type, reinterpret_cast<const BYTE*>(m_data.data()),
                       static_cast<DWORD>(m_data.size()));
    else
        RegDeleteValueA(key.Get(), m_name.c_str());
}
