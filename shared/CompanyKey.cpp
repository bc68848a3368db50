#include "shared/CompanyKey.h"

#include "framework/Handle.h"

CTmCompanyKey::CTmCompanyKey(const std::string& subkey) : m_path("Software\\Tallmark Software\\" + subkey) {}

std::string CTmCompanyKey::ReadValue(HKEY root, const std::string& name) const {
    // Read access only: a standard user may not open these keys for writing.
    const CRegKey key = AfxRegOpenKey(root, m_path, KEY_READ);
    char value[260] = {};
    return AfxRegQueryString(key.Get(), name, value, sizeof value) ? std::string(value) : std::string();
}
