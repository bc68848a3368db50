/*
 * Holds what one wizard run needs: the parent window, the three paths and the dialog resources.
 * Prepare fills them and Run shows the dialog from them. Cleanup resets the resources alone, so
 * the window and the paths keep their values until the next Prepare.
 */
#pragma once

#include <string>
#include "framework/WinApp.h"
#include "wizard/DlgRes.h"

// The wizard library's application object: one DynaForm call at a time.
class CDynaformDll : public CWinApp {
public:
    CDynaformDll();

    int Prepare(HWND parent, const std::string& commandFile, const std::string& templatePath,
                const std::string& userRecordFile);
    int Run();
    void Cleanup();

    HWND GetParentWindow() const { return m_parent; }
    const std::string& GetCommandFile() const { return m_commandFile; }
    const std::string& GetTemplatePath() const { return m_templatePath; }
    const std::string& GetUserRecordFile() const { return m_userRecordFile; }
    CDlgRes& GetDlgRes() { return m_dlgRes; }

private:
    HWND m_parent = nullptr;
    std::string m_commandFile;
    std::string m_templatePath;
    std::string m_userRecordFile;
    CDlgRes m_dlgRes;
};

CDynaformDll& GetDynaformApp();
