#pragma once

#include <windows.h>
#include <string>

// One key under HKLM "Software\Tallmark Software".
class CTmCompanyKey {
public:
    explicit CTmCompanyKey(const std::string& subkey);

    // The value's text; empty when the key or value is missing or unreadable.
    std::string ReadValue(HKEY root, const std::string& name) const;

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};
