#include "installer/SetupRegSymbol.h"

#include <windows.h>
#include <utility>
#include "framework/Handle.h"

CSetupRegSymbol::CSetupRegSymbol(std::string name) : CSetupSymbol(std::move(name), "") {}

bool CSetupRegSymbol::ReadValue(const std::string& rootKey, const std::string& subKey, const std::string& valueName) {
    SetValue("");
    HKEY root = nullptr;
    if (rootKey == "HKEY_LOCAL_MACHINE")
        root = HKEY_LOCAL_MACHINE;
    else if (rootKey == "HKEY_CURRENT_USER")
        root = HKEY_CURRENT_USER;
    else
        return false;
    const CRegKey key = AfxRegOpenKey(root, subKey, KEY_QUERY_VALUE);
    // A value that is not text, or longer than the buffer, reads as empty; one
    // stored without its terminator is cut to leave room for one.
    char buffer[kValueBytes] = {};
    if (!AfxRegQueryString(key.Get(), valueName, buffer, sizeof buffer)) return false;
    SetValue(buffer);
    return true;
}
