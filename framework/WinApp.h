#pragma once

#include <windows.h>
#include <string>
#include "framework/Object.h"

// The application object of a module. A DLL's object is driven by its
// DllMain through AfxDllMain; there is one per module.
class CWinApp : public CObject {
public:
    explicit CWinApp(const char* appName);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    const char* m_pszAppName;
    HINSTANCE m_hInstance = nullptr;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();

// The DLL entry's work: attach runs InitInstance, detach ExitInstance.
// Never lets an exception out to the loader.
BOOL AfxDllMain(HINSTANCE instance, DWORD reason);

// The application message box: captioned with the application name and
// modal to the thread's active window.
int AfxMessageBox(const std::string& text, UINT type = MB_OK);
