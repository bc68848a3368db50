/*
 * Writes a registry key out as text, its own values first and then each subkey through a further
 * call of the same function, so that whole trees can be compared as strings.
 */
#include "tests/outside/RegistryDump.h"

#include <vector>
#include "framework/Handle.h"

std::string DumpTree(HKEY root, const std::string& path) {
    const CRegKey key = AfxRegOpenKey(root, path, KEY_READ);
    if (!key) return "<none>";
    std::string dump = "[" + path + "]\n";
    char name[256];
    std::vector<BYTE> data(4096);
    for (DWORD i = 0;; ++i) {
        // The lengths go in as buffer sizes and come back as the sizes found, so they are set anew
        // for each value.
        DWORD nameLength = sizeof name, type = 0, dataLength = static_cast<DWORD>(data.size());
        if (RegEnumValueA(key.Get(), i, name, &nameLength, nullptr, &type, data.data(), &dataLength) != ERROR_SUCCESS)
            break;
        dump += std::string(name, nameLength) + " " + std::to_string(type) + " " +
                std::string(reinterpret_cast<const char*>(data.data()), dataLength) + "\n";
    }
    std::vector<std::string> children;
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(key.Get(), i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        children.emplace_back(name, nameLength);
    }
    for (const auto& child : children) dump += DumpTree(root, path + "\\" + child);
    return dump;
}
