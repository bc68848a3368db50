#pragma once

#include <windows.h>
#include <string>
#include "framework/Handle.h"
#include "framework/Object.h"

// The wizard's client of the address-book library, loaded on first use and
// freed with the object.
class CTmAddress : public CObject {
public:
    CTmAddress() = default;
    // Frees the library; never throws.
    ~CTmAddress() override;
    CTmAddress(const CTmAddress&) = delete;
    CTmAddress& operator=(const CTmAddress&) = delete;

    // 1 when loaded; throws CTmLoadException when the library or one of its
    // functions is missing.
    int Load();
    // Lets the user pick an address into the section of the profile: 1 when
    // a recipient was chosen and written. A framework exception on the way
    // is reported (unless the user's own) and gives 0; CTmLoadException
    // passes to the caller.
    int SelectRecipient(HWND owner, const std::string& profilePath, const std::string& section);

private:
    using TmCmdAddressFn = int(__cdecl*)(HWND owner, const char* profilePath, const char* section);

    void Unload();

    CModule m_module;
    std::string m_libraryPath;
    FARPROC m_getAddress = nullptr;
    TmCmdAddressFn m_cmdAddress = nullptr;
    FARPROC m_getAvailableBooks = nullptr;
    FARPROC m_freeAvailableBooks = nullptr;
};
