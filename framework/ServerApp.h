#pragma once

#include <windows.h>
#include <memory>
#include <string>
#include "framework/CommandLineInfo.h"
#include "framework/FrameWnd.h"
#include "framework/OleInit.h"
#include "framework/SingleDocTemplate.h"
#include "framework/WinApp.h"

// The application object of a single-document automation server program:
// OLE for its lifetime, the document template, the main frame, the
// command line and the message loop.
class CServerApp : public CWinApp {
public:
    explicit CServerApp(const char* appName) : CWinApp(appName) {}

    int ExitInstance() override;
    // The message loop; the exit code.
    virtual int Run();
    // ID_APP_ABOUT and ID_FILE_NEW.
    virtual BOOL OnCmdMsg(UINT id);

    bool HasMainWindow() const { return m_mainWindowOpen; }
    void OnMainWindowDestroyed(CFrameWnd* frame);

    std::string m_lpCmdLine;  // the arguments after the program name
    int m_nCmdShow = SW_SHOWNORMAL;

protected:
    // OleInitialize, undone at exit; FALSE on failure.
    BOOL AfxOleInit();
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    void ParseCommandLine(CCommandLineInfo& info) const { info.Parse(m_lpCmdLine); }
    // A new document in a hidden main window, or the registration work of
    // the switches; FALSE when the program is to end.
    BOOL ProcessShellCommand(const CCommandLineInfo& info);
    // Shows the main window made by the shell command.
    void ShowMainWindow();
    void OnAppAbout();

    std::unique_ptr<CFrameWnd> m_pMainWnd;

private:
    friend int AfxWinMain(HINSTANCE instance, int showCommand);

    std::string m_title;
    std::unique_ptr<COleInit> m_oleInit;
    std::unique_ptr<CSingleDocTemplate> m_docTemplate;
    bool m_mainWindowOpen = false;
};

CServerApp* AfxGetServerApp();

// The program's WinMain: sets up the application object, runs InitInstance,
// the message loop and ExitInstance; the exit code.
int AfxWinMain(HINSTANCE instance, int showCommand);
