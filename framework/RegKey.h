#pragma once

#include <windows.h>
#include <string>

// An open registry key, closed on destruction. Empty when opening failed.
class CRegKey {
public:
    CRegKey(HKEY root, const std::string& path, REGSAM access) {
        if (RegOpenKeyExA(root, path.c_str(), 0, access, &m_key) != ERROR_SUCCESS) m_key = nullptr;
    }
    ~CRegKey() {
        if (m_key) RegCloseKey(m_key);
    }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;

    explicit operator bool() const { return m_key != nullptr; }
    HKEY Get() const { return m_key; }

    // A text value into the caller's buffer, always terminated. False when
    // the value is missing, not text, or larger than the buffer.
    bool QueryString(const std::string& name, char* buffer, DWORD size) const {
        if (!m_key || size == 0) return false;
        DWORD type = 0, bytes = size;
        if (RegQueryValueExA(m_key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes) !=
                ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ)) {
            buffer[0] = '\0';
            return false;
        }
        if (bytes >= size) bytes = size - 1;
        buffer[bytes] = '\0';
        return true;
    }

private:
    HKEY m_key = nullptr;
};
