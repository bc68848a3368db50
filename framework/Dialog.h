#pragma once

#include <windows.h>
#include "framework/Wnd.h"

// A modal dialog from a dialog resource or a template in memory. Derived
// classes override the handlers; no exception leaves the dialog procedure.
// WM_DRAWITEM goes to the owner-drawn button that took the item over
// (AfxReflectDrawItem) before OnMessage sees it.
class CDialog : public CWnd {
public:
    explicit CDialog(HWND parent);
    // The dialog resource with this id in AfxGetResourceHandle().
    CDialog(UINT templateId, HWND parent);

    // Keeps the template for DoModal; FALSE when there is none.
    BOOL InitModalIndirect(const DLGTEMPLATE* dialogTemplate);
    // IDOK, IDCANCEL or what EndDialog was given; -1 when there is no
    // template, it could not be created or a handler failed.
    INT_PTR DoModal();
    void EndDialog(int result);

    HWND GetParentWindow() const { return m_parent; }

protected:
    virtual BOOL OnInitDialog();
    // TRUE when the command was handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnOK();
    virtual void OnCancel();
    // Any other message; set handled to answer it.
    virtual INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    HWND m_parent;
    UINT m_templateId = 0;
    const DLGTEMPLATE* m_template = nullptr;
};
