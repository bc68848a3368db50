/*
 * Runs the main window and routes its messages. WindowProc finds the frame through the window's
 * user data and passes messages to OnMessage, which sends menu and accelerator commands through
 * OnCommand to OnCmdMsg. LoadFrame has to come first, since the other methods work on the window
 * it creates. The view and the document are released on WM_DESTROY, whether the user closed the
 * window or the destructor destroyed it.
 */
#include "framework/FrameWnd.h"

#include <exception>
#include "framework/CommandIds.h"
#include "framework/Exception.h"
#include "framework/ServerApp.h"

namespace {
const char kFrameClass[] = "PenwellFrame";
}

CFrameWnd::~CFrameWnd() {
    // The body runs before the members are destroyed, so the WM_DESTROY sent from here still finds
    // a whole frame. After a close by the user, WM_NCDESTROY has already nulled m_hWnd and nothing
    // is destroyed twice.
    if (m_hWnd) DestroyWindow(m_hWnd);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, const std::string& title, std::unique_ptr<CDocument> document,
                          std::unique_ptr<CView> view) {
    m_title = title;
    m_document = std::move(document);
    m_view = std::move(view);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A window class takes a system colour as its index plus one, so that index 0 differs from no
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    windowClass.lpszClassName = kFrameClass;
    RegisterClassA(&windowClass);  // fails harmlessly when already there
    const HMENU menu = LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(resourceId));
    m_hWnd = CreateWindowExA(0, kFrameClass, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, AfxGetInstanceHandle(), this);
    if (!m_hWnd) {
        // A window destroys its menu along with itself; with no window the menu has to be freed
        // here.
        if (menu) DestroyMenu(menu);
        return FALSE;
    }
    // When the view fails, the frame window stays behind with m_hWnd set, and the destructor
    // destroys it.
    if (m_view && !m_view->Create(m_hWnd)) return FALSE;
    UpdateTitle();
    return TRUE;
}

void CFrameWnd::UpdateTitle() {
    const std::string text = m_document ? m_document->GetTitle() + " - " + m_title : m_title;
    SetWindowTextA(m_hWnd, text.c_str());
}

BOOL CFrameWnd::OnCmdMsg(UINT id) {
    if (m_document && m_document->OnCmdMsg(id)) return TRUE;
    CServerApp* app = AfxGetServerApp();
    if (app && app->OnCmdMsg(id)) return TRUE;
    // Tested last, so the document or the application can take the exit command over by returning
    // TRUE.
    if (id == ID_APP_EXIT) {
        // Posted, not sent: the window closes only after this command has returned.
        PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        return TRUE;
    }
    return FALSE;
}

// No exception may pass through the system's code that called the window procedure, so a failing
// command ends here with a report. A command that nobody takes is silently dropped.
void CFrameWnd::OnCommand(UINT id) {
    try {
        OnCmdMsg(id);
    } catch (const CException& e) {
        e.ReportError();
    } catch (const std::exception& e) {
        AfxMessageBox(e.what(), MB_ICONSTOP | MB_SETFOREGROUND);
    } catch (...) {
        AfxMessageBox("The command failed.", MB_ICONSTOP | MB_SETFOREGROUND);
    }
}

LRESULT CFrameWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // Menu and accelerator commands; controls have none here.
        if (lParam == 0) {
            OnCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_SIZE:
        // The view fills the client area: for 800 by 600, the low word of lParam is 800 and the
        // high word 600. The size can arrive before the view has a window.
        if (m_view && m_view->m_hWnd) MoveWindow(m_view->m_hWnd, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_DESTROY: {
        // The application is told while the view and the document still exist.
        if (CServerApp* app = AfxGetServerApp()) app->OnMainWindowDestroyed(this);
        m_view.reset();
        // The document's lock goes last: the program ends if it was the last.
        m_document.reset();
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CFrameWnd::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The frame pointer given to CreateWindowExA arrives here. m_hWnd is set now because OnMessage
    // needs it for messages that come before CreateWindowExA returns.
    if (message == WM_NCCREATE) {
        auto* frame = static_cast<CFrameWnd*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        frame->m_hWnd = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
    }
    auto* frame = reinterpret_cast<CFrameWnd*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Some messages come before WM_NCCREATE, when no frame is linked yet.
    if (!frame) return DefWindowProcA(window, message, wParam, lParam);
    // The last message of a window: both links are cut, so neither side can reach the other
    // afterwards.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        frame->m_hWnd = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return frame->OnMessage(message, wParam, lParam);
}
