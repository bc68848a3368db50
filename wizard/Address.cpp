/*
 * Loads the address-book library on demand and forwards recipient selection to it. Load either
 * fills all four function pointers or goes through Unload and throws, so a set m_cmdAddress means
 * a complete load. SelectRecipient relies on this to decide whether loading is still needed.
 */
#include "wizard/Address.h"

#include "framework/Exception.h"
#include "shared/InstallData.h"
#include "shared/TmLoadException.h"

void CTmAddress::Unload() {
    m_module.Reset();
    m_getAddress = nullptr;
    m_cmdAddress = nullptr;
    m_getAvailableBooks = nullptr;
    m_freeAvailableBooks = nullptr;
}

int CTmAddress::Load() {
    if (m_module) return 1;
    char path[MAX_PATH] = {};
    m_libraryPath = CTmInstallData().GetAddressLibrary(path, sizeof path) ? path : "";
    m_module = AfxLoadModule(m_libraryPath);
    if (!m_module) {
        // Read before Unload, since freeing a module can change the thread's last error.
        const DWORD error = GetLastError();
        Unload();
        throw CTmLoadException(m_libraryPath, error);
    }
    const char* const names[] = {"TmGetAddress", "TmCmdAddress", "TmGetAvailableBooks", "TmFreeAvailableBooks"};
    FARPROC* const slots[] = {&m_getAddress, reinterpret_cast<FARPROC*>(&m_cmdAddress), &m_getAvailableBooks,
                              &m_freeAvailableBooks};
    for (int i = 0; i < 4; ++i) {
        *slots[i] = GetProcAddress(m_module.Get(), names[i]);
        if (!*slots[i]) {
            const DWORD error = GetLastError();
            // If the third name is missing, two pointers are already set; clearing them with the
            // module lets a later call try again from the start.
            Unload();
            throw CTmLoadException(m_libraryPath, names[i], error);
        }
    }
    return 1;
}

CTmAddress::~CTmAddress() {
    // An exception leaving a destructor would end the program, so nothing may pass this point.
    try {
        Unload();
    } catch (const CException& error) {
        error.ReportError();
    } catch (...) {
    }
}

int CTmAddress::SelectRecipient(HWND owner, const std::string& profilePath, const std::string& section) {
    try {
        if (!m_cmdAddress) Load();
        return m_cmdAddress(owner, profilePath.c_str(), section.c_str());
    } catch (const CException& error) {
        // The user exception's report shows nothing.
        error.ReportError();
        return 0;
    }
}
