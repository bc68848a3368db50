/*
 * Runs a single-document automation server from start to exit. AfxWinMain fills in the application
 * object, calls InitInstance, enters the message loop only if that succeeds, and calls
 * ExitInstance either way. ProcessShellCommand makes the main window and ShowMainWindow displays
 * it as a separate step. The m_mainWindowOpen flag tells the server lock whether a window still
 * keeps the program running.
 */
#include "framework/ServerApp.h"

#include "framework/CommandIds.h"
#include "framework/OleLock.h"
#include "framework/OleObjectFactory.h"
#include "framework/Resources.h"

namespace {

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

// Null when there is no application object or it is of another kind.
CServerApp* AfxGetServerApp() { return dynamic_cast<CServerApp*>(AfxGetApp()); }

BOOL CServerApp::AfxOleInit() {
    m_oleInit = std::make_unique<COleInit>();
    if (FAILED(m_oleInit->Result())) {
        // Dropping the object is enough here: its destructor skips OleUninitialize after a failed
        // start.
        m_oleInit.reset();
        return FALSE;
    }
    return TRUE;
}

void CServerApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
    m_docTemplate = std::move(docTemplate);
}

BOOL CServerApp::ProcessShellCommand(const CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::AppRegister:
        return FALSE;  // the registry was brought up to date before
    case CCommandLineInfo::AppUnregister:
        COleObjectFactory::UnregisterAll();
        return FALSE;
    case CCommandLineInfo::FileNew:
        break;
    }
    if (!m_docTemplate) return FALSE;
    m_pMainWnd = m_docTemplate->OpenDocumentFile();
    if (!m_pMainWnd) return FALSE;
    // From here on, releasing the last server lock no longer ends the program.
    m_mainWindowOpen = true;
    return TRUE;
}

void CServerApp::ShowMainWindow() {
    if (!m_pMainWnd || !m_pMainWnd->m_hWnd) return;
    ShowWindow(m_pMainWnd->m_hWnd, m_nCmdShow);
    UpdateWindow(m_pMainWnd->m_hWnd);
}

void CServerApp::OnMainWindowDestroyed(CFrameWnd* frame) {
    if (m_pMainWnd.get() != frame) return;
    // Just the flag changes; the frame object stays in m_pMainWnd, which still owns it.
    m_mainWindowOpen = false;
}

BOOL CServerApp::OnCmdMsg(UINT id) {
    switch (id) {
    case ID_APP_ABOUT:
        OnAppAbout();
        return TRUE;
    case ID_FILE_NEW:
        if (m_pMainWnd && m_pMainWnd->GetActiveDocument()) {
            m_pMainWnd->GetActiveDocument()->OnNewDocument();
            m_pMainWnd->UpdateTitle();
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void CServerApp::OnAppAbout() {
    const HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDD_ABOUTBOX), owner, AboutProc, 0);
}

int CServerApp::Run() {
    MSG message;
    // GetMessage returns -1 on an error, so testing for nonzero would keep the loop going.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

int CServerApp::ExitInstance() {
    // The order matters: the window goes first, then the class objects, and OLE last, because the
    // earlier steps may still need COM.
    m_pMainWnd.reset();
    COleObjectFactory::RevokeAll();
    // The document's factory goes while the program's list of factories
    // still exists.
    m_docTemplate.reset();
    m_oleInit.reset();
    return 0;
}

int AfxWinMain(HINSTANCE instance, int showCommand) {
    CServerApp* app = AfxGetServerApp();
    if (!app) return 1;
    app->m_hInstance = instance;
    app->m_nCmdShow = showCommand;
    app->m_lpCmdLine = AfxProgramArguments(GetCommandLineA());
    // The message boxes' caption is the application title.
    app->m_title = AfxLoadString(AFX_IDS_APP_TITLE);
    // The name points into m_title, so m_title must not change afterwards.
    if (!app->m_title.empty()) app->m_pszAppName = app->m_title.c_str();
    int code = 0;
    try {
        if (app->InitInstance()) code = app->Run();
    } catch (...) {
        code = 1;
    }
    // A separate try block, so that cleanup also runs after InitInstance or Run has thrown.
    try {
        app->ExitInstance();
    } catch (...) {
        code = 1;
    }
    return code;
}
