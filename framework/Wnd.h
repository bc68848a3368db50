#pragma once

#include <windows.h>
#include "framework/Object.h"

// A window handle with the few helpers the dialogs and controls use. A
// window taken over by SubclassWindow sends its messages to WindowProc
// first; what the object does not handle goes on to the window's own
// procedure. The object lets go of the window when either goes.
class CWnd : public CObject {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }

    // Takes over the parent's item with this id; FALSE when there is no
    // such item or this object holds a window already.
    BOOL SubclassDlgItem(UINT id, HWND parent);
    BOOL SubclassWindow(HWND window);
    // Gives the window its own procedure back.
    void UnsubclassWindow();

    void Invalidate(BOOL erase = TRUE) const;
    void UpdateWindow() const;

    // The object that took this window over in this module, or null.
    static CWnd* FromHandlePermanent(HWND window);

    HWND m_hWnd = nullptr;

protected:
    // Messages of a subclassed window; the default hands them on.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's own procedure for this message.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC m_oldProc = nullptr;
};
