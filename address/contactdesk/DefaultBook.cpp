/*
 * Keeps the name of the remembered address book in the user's registry hive. Reading and writing
 * both open the key through CreateUserKey, and failures stay silent: a read gives an empty string,
 * a write leaves nothing remembered.
 */
#include "address/contactdesk/DefaultBook.h"

#include <windows.h>
#include "framework/Handle.h"

namespace {

const char kValueName[] = "Default Address Book";
const DWORD kValueBytes = 260;

CRegKey CreateUserKey() {
    char keyClass[] = "Tallmark per-user data";
    CRegKey key;
    // Opens the key when it exists and creates it otherwise. On failure the returned object holds
    // no key, which both callers test for.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tallmark Software", 0, keyClass, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, key.Out(), nullptr) != ERROR_SUCCESS)
        key.Detach();
    return key;
}

}  // namespace

std::string TmReadDefaultBook() {
    const CRegKey key = CreateUserKey();
    DWORD type = 0;
    // With no data buffer this query only fetches the type, so a value that isn't REG_SZ is
    // rejected before its text is read.
    if (!key || RegQueryValueExA(key.Get(), kValueName, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::string();
    // A value of 260 bytes without its terminator counts as none.
    std::string text;
    return AfxRegQueryText(key.Get(), kValueName, kValueBytes, text) ? text : std::string();
}

void TmWriteDefaultBook(const std::string& book) {
    const CRegKey key = CreateUserKey();
    if (!key) return;
    // The size of a REG_SZ value includes its NUL: "Windows" is stored as 8 bytes.
    RegSetValueExA(key.Get(), kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(book.c_str()),
                   static_cast<DWORD>(book.size() + 1));
}
