/*
 * Holds the module's application object, registered by its constructor in theApp, and routes DLL
 * attach and detach to it. The object must exist before attach, or InitInstance is skipped.
 */
#include "framework/WinApp.h"

namespace {
CWinApp* theApp = nullptr;
}

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) { theApp = this; }

CWinApp::~CWinApp() {
    if (theApp == this) theApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return theApp; }

HINSTANCE AfxGetInstanceHandle() { return theApp ? theApp->m_hInstance : nullptr; }

BOOL AfxDllMain(HINSTANCE instance, DWORD reason) {
    if (!theApp) return TRUE;
    try {
        switch (reason) {
        case DLL_PROCESS_ATTACH:
            DisableThreadLibraryCalls(instance);
            // Stored before InitInstance, which can then already use AfxGetInstanceHandle.
            theApp->m_hInstance = instance;
            return theApp->InitInstance();
        case DLL_PROCESS_DETACH:
            theApp->ExitInstance();
            return TRUE;
        default:
            return TRUE;
        }
    } catch (...) {
        // A failed attach must answer FALSE, so that the loader gives the DLL up.
        return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
    }
}

int AfxMessageBox(const std::string& text, UINT type) {
    const char* caption = theApp ? theApp->m_pszAppName : nullptr;
    return MessageBoxA(GetActiveWindow(), text.c_str(), caption, type);
}
