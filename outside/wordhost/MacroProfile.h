#pragma once

#include <map>
#include <string>

// The command file as the macros read and write it: plain values, no
// escaping, through the platform's private-profile functions.
class CMacroProfile {
public:
    explicit CMacroProfile(const std::string& path);

    // Empty when the key is missing.
    std::wstring Text(const wchar_t* section, const std::wstring& key) const;
    bool Has(const wchar_t* section, const std::wstring& key) const;
    // The decimal value, or fallback when the key is missing or no number.
    long Number(const wchar_t* section, const wchar_t* key, long fallback) const;
    // The section's keys and values, read at once (one read for a long
    // list, not one a key); values as the file holds them.
    std::map<std::wstring, std::wstring> Section(const std::wstring& section) const;

    // CMacroFault when the file cannot be written.
    void Write(const wchar_t* section, const std::wstring& key, const std::wstring& value) const;
    void RemoveSection(const wchar_t* section) const;

private:
    std::wstring Read(const wchar_t* section, const wchar_t* key, const wchar_t* fallback) const;

    std::wstring m_path;
};
