/*
 * Runs a modal dialog and routes its messages to virtual handlers. DoModal passes this object as
 * the creation parameter, and DialogProc ties it to the window at WM_INITDIALOG. From then on
 * DialogProc hands messages to Dispatch, which picks the handler and reports through handled
 * whether the message was answered.
 */
#include "framework/Dialog.h"

#include "framework/Button.h"
#include "framework/Resources.h"

CDialog::CDialog(HWND parent) : m_parent(parent) {}

CDialog::CDialog(UINT templateId, HWND parent) : m_parent(parent), m_templateId(templateId) {}

BOOL CDialog::InitModalIndirect(const DLGTEMPLATE* dialogTemplate) {
    m_template = dialogTemplate;
    return m_template != nullptr;
}

INT_PTR CDialog::DoModal() {
    const HINSTANCE instance = AfxGetResourceHandle();
    const auto self = reinterpret_cast<LPARAM>(this);
    INT_PTR result = -1;
    // A template in memory wins over a resource id; with neither, or an id without a resource,
    // result stays -1.
    if (m_template) {
        result = DialogBoxIndirectParamW(instance, m_template, m_parent, DialogProc, self);
    } else if (m_templateId && FindResourceA(instance, MAKEINTRESOURCEA(m_templateId), RT_DIALOG)) {
        result = DialogBoxParamW(instance, MAKEINTRESOURCEW(m_templateId), m_parent, DialogProc, self);
    }
    // The window is gone once the modal call returns, so its handle must not linger.
    m_hWnd = nullptr;
    return result;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnInitDialog() { return TRUE; }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

INT_PTR CDialog::OnMessage(UINT, WPARAM, LPARAM, bool&) { return 0; }

INT_PTR CDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_INITDIALOG:
        handled = true;
        return OnInitDialog();
    case WM_COMMAND:
        handled = OnCommand(wParam, lParam) != FALSE;
        return handled;
    case WM_DRAWITEM:
        if (AfxReflectDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) {
            handled = true;
            return TRUE;
        }
        return OnMessage(message, wParam, lParam, handled);
    default:
        return OnMessage(message, wParam, lParam, handled);
    }
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        reinterpret_cast<CDialog*>(lParam)->m_hWnd = window;
    }
    auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, while no object is stored yet;
    // FALSE leaves them to the default handling.
    if (!dialog) return FALSE;
    try {
        bool handled = false;
        const INT_PTR result = dialog->Dispatch(message, wParam, lParam, handled);
        // The sender's answer travels in DWLP_MSGRESULT, because the return value only says that
        // the message was handled. WM_INITDIALOG returns its result directly: FALSE there keeps
        // the focus that OnInitDialog set.
        if (handled && message != WM_INITDIALOG && message != WM_COMMAND) SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
        return handled ? (message == WM_INITDIALOG ? result : TRUE) : FALSE;
    } catch (...) {
        ::EndDialog(window, -1);
        return TRUE;
    }
}
