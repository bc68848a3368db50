#pragma once

#include <windows.h>
#include <ole2.h>
#include <string>
#include "framework/ComPtr.h"
#include "outside/wordhost/HostDocuments.h"
#include "outside/wordhost/HostHooks.h"
#include "outside/wordhost/HostWindow.h"

// Posted to the host's thread when no client holds any of its objects.
constexpr UINT kLastConnectionMessage = WM_APP + 1;

// The one word-processor host of the process: its documents, its window,
// its Application object in the running-object table, and when it ends.
// Everything runs on the thread that made it.
class CHostProcess {
public:
    // startedAsProgram: run by hand or by WinExec rather than by COM; such
    // a host shows its window and runs the start-up macro (as the hooks say).
    CHostProcess(REFCLSID applicationClsid, bool startedAsProgram);
    ~CHostProcess();
    CHostProcess(const CHostProcess&) = delete;
    CHostProcess& operator=(const CHostProcess&) = delete;

    // The host of the process; an automation error once it has ended.
    static CHostProcess& Current();

    // Shows the window now or later, as the hooks say.
    void Start();
    DWORD ThreadId() const { return m_threadId; }
    CHostDocuments& Documents() { return m_documents; }
    // The window follows the active document.
    void DocumentsChanged();
    void SetStatus(const std::wstring& text);
    bool IsVisible() const { return m_window.IsShown(); }
    void SetVisible(bool visible);
    void OnLastConnection();
    // Closes every document without asking, leaves the running-object
    // table, and ends the message loop.
    void End();
    // What is to be cut off from its clients once the loop has ended.
    IDispatch* Application() const { return m_application.Get(); }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    void ShowForUser();
    void RunStartupMacro();

    DWORD m_threadId;
    bool m_startedAsProgram;
    CStartHooks m_hooks;
    CHostDocuments m_documents;
    CHostWindow m_window;
    CComPtr<IDispatch> m_application;
    DWORD m_rotCookie = 0;
    UINT_PTR m_windowTimer = 0;
    UINT_PTR m_startupTimer = 0;
    bool m_startupDone = false;
    bool m_ended = false;
};
