// MAPI32.DLL stand-in: initialisation, logon, and the module.
#include "outside/mapi/Logon.h"
#include "outside/mapi/MapiHeaders.h"
#include "outside/mapi/MapiModule.h"
#include "outside/mapi/Profiles.h"

namespace {

HINSTANCE module = nullptr;
// Shared by the whole process: MAPILogonEx refuses to log on unless this is above zero.
LONG initializations = 0;

}  // namespace

HINSTANCE MapiModule() { return module; }

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        module = instance;
        // DllMain acts on process attach alone, so the thread notifications are switched off.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

// Counted: each success wants its MAPIUninitialize. Without the profiles
// key MAPI is not installed.
extern "C" HRESULT WINAPI MAPIInitialize(LPVOID lpMapiInit) {
    const auto* init = static_cast<const MAPIINIT_0*>(lpMapiInit);
    // A null init structure is accepted and skips the version check.
    if (init && init->ulVersion > MAPI_INIT_VERSION) return MAPI_E_VERSION;
    if (!profiles::Installed()) return MAPI_E_NOT_INITIALIZED;
    InterlockedIncrement(&initializations);
    return S_OK;
}

extern "C" void WINAPI MAPIUninitialize() {
    // A call without a matching MAPIInitialize takes the count from 0 to -1 and then back to 0, so
    // the next MAPIInitialize still brings it to 1.
    if (InterlockedDecrement(&initializations) < 0) InterlockedIncrement(&initializations);
}

extern "C" HRESULT WINAPI MAPILogonEx(ULONG_PTR ulUIParam, LPTSTR lpszProfileName, LPTSTR, ULONG ulFlags,
                                      LPMAPISESSION* lppSession) {
    try {
        if (!lppSession) return MAPI_E_INVALID_PARAMETER;
        *lppSession = nullptr;
        // The output is already null here, so a caller that is refused holds no stale session
        // pointer.
        if (initializations <= 0) return MAPI_E_NOT_INITIALIZED;
        // Names are 8-bit only here.
        if (ulFlags & MAPI_UNICODE) return MAPI_E_BAD_CHARWIDTH;
        return LogOn(ulUIParam, lpszProfileName, ulFlags, lppSession);
    } catch (...) {
        // No C++ exception may cross this C interface, so each one becomes a result code.
        return MAPI_E_NOT_ENOUGH_MEMORY;
    }
}
