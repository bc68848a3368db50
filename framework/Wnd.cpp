#include "framework/Wnd.h"

#include <cstdio>

namespace {

// Window properties named after this module's copy of the framework: a
// window taken over in another module (two libraries of ours in one
// process) is none of this module's objects.
struct PropertyNames {
    char object[40];
    char proc[40];
    PropertyNames() {
        std::snprintf(object, sizeof object, "PenwellWnd.%p", static_cast<void*>(this));
        std::snprintf(proc, sizeof proc, "PenwellProc.%p", static_cast<void*>(this));
    }
};

const PropertyNames& Names() {
    static const PropertyNames names;
    return names;
}

}  // namespace

CWnd::~CWnd() {
    DestroyControl();
    UnsubclassWindow();
}

BOOL CWnd::SubclassDlgItem(UINT id, HWND parent) {
    const HWND item = parent ? ::GetDlgItem(parent, static_cast<int>(id)) : nullptr;
    return item ? SubclassWindow(item) : FALSE;
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (!window || m_hWnd || FromHandlePermanent(window)) return FALSE;
    if (!SetPropA(window, Names().object, this)) return FALSE;
    m_hWnd = window;
    m_oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::SubclassProc)));
    if (!m_oldProc) {
        RemovePropA(window, Names().object);
        m_hWnd = nullptr;
        return FALSE;
    }
    // Kept beside the object: the window can still reach its own procedure
    // should this object go while another procedure sits above ours.
    SetPropA(window, Names().proc, reinterpret_cast<HANDLE>(m_oldProc));
    return TRUE;
}

void CWnd::UnsubclassWindow() {
    if (!m_oldProc) return;
    RemovePropA(m_hWnd, Names().object);
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
    if (current == &CWnd::SubclassProc) {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
        RemovePropA(m_hWnd, Names().proc);
    }
    m_oldProc = nullptr;
    m_hWnd = nullptr;
}

void CWnd::Invalidate(BOOL erase) const {
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::UpdateWindow() const {
    if (m_hWnd) ::UpdateWindow(m_hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    return window ? static_cast<CWnd*>(GetPropA(window, Names().object)) : nullptr;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return Default(message, wParam, lParam); }

LRESULT CWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(m_oldProc, m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = FromHandlePermanent(window);
    const auto old = reinterpret_cast<WNDPROC>(GetPropA(window, Names().proc));
    if (!wnd) return old ? CallWindowProcA(old, window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        wnd->UnsubclassWindow();
        RemovePropA(window, Names().proc);
        return CallWindowProcA(old, window, message, wParam, lParam);
    }
    try {
        return wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        // The window's own handling rather than none.
        return CallWindowProcA(old, window, message, wParam, lParam);
    }
}
