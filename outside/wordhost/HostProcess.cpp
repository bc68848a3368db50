/*
 * Carries the host from start-up to its end. The constructor publishes the host in current,
 * through which Current, the timer callback and HostOnLastConnection reach it. Start shows the
 * window at once or by timer through ShowForUser, which in turn runs the start-up macro at once or
 * by a second timer. The window's callback, the last connection and the destructor all lead to
 * End, which quits the message loop; from then on Current throws.
 */
#include "outside/wordhost/HostProcess.h"

#include <exception>
#include "framework/Text.h"
#include "outside/hostobject/HostObject.h"
#include "outside/wordhost/HostErrors.h"
#include "outside/wordhost/TemplateMacros.h"
#include "outside/wordhost/WordApplication.h"

namespace {

CHostProcess* current = nullptr;

}  // namespace

void HostOnLastConnection() {
    // COM may tell it on any thread; the host's own thread decides.
    if (current) PostThreadMessageA(current->ThreadId(), kLastConnectionMessage, 0, 0);
}

CHostProcess::CHostProcess(REFCLSID applicationClsid, bool startedAsProgram)
    : m_threadId(GetCurrentThreadId()),
      m_startedAsProgram(startedAsProgram),
      m_hooks(ReadStartHooks()),
      m_window([this] { End(); }) {
    current = this;
    m_application = CComPtr<IDispatch>::CopyOf(NewHostObject<CWordApplication>()->GetIDispatch(false));
    // Weak: the table alone does not keep the host running.
    CComPtr<IUnknown> running;
    // An object already in the table keeps its place; m_rotCookie then stays 0 and End has nothing
    // to revoke.
    if (FAILED(GetActiveObject(applicationClsid, nullptr, running.Out())) || !running)
        RegisterActiveObject(m_application.Get(), applicationClsid, ACTIVEOBJECT_WEAK, &m_rotCookie);
}

CHostProcess::~CHostProcess() {
    // Covers a host destroyed before its loop ran, as when registering the class factories fails.
    if (!m_ended) End();
    current = nullptr;
}

CHostProcess& CHostProcess::Current() {
    if (!current || current->m_ended) HostFail(kErrorEnded, "Word is shutting down.");
    return *current;
}

void CHostProcess::Start() {
    // A host started by COM stays hidden until SetVisible, and runs no start-up macro, since only
    // ShowForUser leads to it.
    if (!m_startedAsProgram) return;
    if (m_hooks.window == CStartHooks::When::Now) ShowForUser();
    if (m_hooks.window == CStartHooks::When::Late) m_windowTimer = SetTimer(nullptr, 0, m_hooks.windowDelayMs, OnTimer);
}

void CALLBACK CHostProcess::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // A timer message already queued can still arrive after End has killed the timer.
    if (!current || current->m_ended) return;
    if (id == current->m_windowTimer) {
        // Cleared because OnLastConnection takes a nonzero id for a window still to come.
        current->m_windowTimer = 0;
        current->ShowForUser();
    } else if (id == current->m_startupTimer) {
        current->m_startupTimer = 0;
        current->RunStartupMacro();
    }
}

void CHostProcess::ShowForUser() {
    SetVisible(true);
    if (m_startupDone || !IsVisible()) return;
    // Set before the macro runs, so that a further ShowForUser cannot start it twice.
    m_startupDone = true;
    if (m_hooks.startupMacro == CStartHooks::When::Now) RunStartupMacro();
    if (m_hooks.startupMacro == CStartHooks::When::Late)
        m_startupTimer = SetTimer(nullptr, 0, m_hooks.startupDelayMs, OnTimer);
}

void CHostProcess::RunStartupMacro() {
    // Run from a timer or at start: nobody to raise an error to but the
    // user, on the status line.
    try {
        StartupMacro();
    } catch (const CMacroFault& fault) {
        SetStatus(L"The start-up macro failed: " + fault.description);
    } catch (const std::exception& e) {
        SetStatus(L"The start-up macro failed: " + AfxWide(e.what()));
    } catch (...) {
        SetStatus(L"The start-up macro failed.");
    }
}

void CHostProcess::DocumentsChanged() {
    // CHostDocuments does not tell the window of changes, so code that opens, saves or closes
    // documents has to call this afterwards.
    const CHostDocument* active = m_documents.Active();
    if (active)
        m_window.SetDocument(active->name, active->rtf.Text());
    else
        m_window.SetDocument(std::string(), std::wstring());
}

void CHostProcess::SetStatus(const std::wstring& text) { m_window.SetStatus(text); }

void CHostProcess::SetVisible(bool visible) {
    if (visible) {
        if (!m_window.Show()) HostFail(kErrorWindow, "Word's window could not be made.");
    } else {
        m_window.Hide();
    }
}

void CHostProcess::OnLastConnection() {
    // On screen, or about to be, the host stays for its user.
    if (!IsVisible() && !m_windowTimer) End();
}

void CHostProcess::End() {
    if (m_ended) return;
    // Set first, so that End called again during the closing below, or later by the destructor,
    // returns at once.
    m_ended = true;
    if (m_windowTimer) KillTimer(nullptr, m_windowTimer);
    if (m_startupTimer) KillTimer(nullptr, m_startupTimer);
    m_windowTimer = m_startupTimer = 0;
    m_documents.CloseAll();
    m_window.Hide();
    if (m_rotCookie) RevokeActiveObject(m_rotCookie, nullptr);
    m_rotCookie = 0;
    // The quit message goes to the calling thread, so End must run on the host's own thread to
    // stop its loop.
    PostQuitMessage(0);
}
