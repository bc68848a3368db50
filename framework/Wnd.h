#pragma once

#include <windows.h>
#include <vector>
#include "framework/ComPtr.h"
#include "framework/Handle.h"
#include "framework/Object.h"
#include "framework/OleControlSite.h"
#include "framework/OleDispatchDriver.h"

// A window handle with the few helpers the dialogs and controls use. A
// window taken over by SubclassWindow sends its messages to WindowProc
// first; what the object does not handle goes on to the window's own
// procedure. The object lets go of the window when either goes.
// Instead of a window of its own it can host an in-process OLE control,
// whose window it then holds.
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

    // Creates the in-process control of this class in place in the parent
    // at the rectangle, in the parent's client coordinates. A null parent
    // gets the control a hidden container window of its own, made for it
    // and destroyed with it. The control's window, then held here, gets
    // the id and the name, and shows only when style has WS_VISIBLE.
    // FALSE, with nothing left, when anything fails or this object holds a
    // window.
    BOOL CreateControl(REFCLSID clsid, LPCSTR windowName, DWORD style, const RECT& rect, HWND parent, UINT id);
    // Deactivates and closes the control, takes its site back and lets it
    // go, then destroys its hidden container if it had one; nothing when
    // none is held.
    void DestroyControl();
    bool HasControl() const { return static_cast<bool>(m_control); }
    // The hosted control itself, still owned here; null when none is held.
    IUnknown* GetControlUnknown() const { return m_control.Get(); }
    // Calls on the control's IDispatch by dispatch id, as
    // COleDispatchDriver does (COleException when there is no control).
    CVariant InvokeHelper(DISPID id, WORD flags, const std::vector<CVariant>& args = {});
    CVariant GetProperty(DISPID id);
    void SetProperty(DISPID id, const CVariant& value);

    HWND m_hWnd = nullptr;

protected:
    // Messages of a subclassed window; the default hands them on.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's own procedure for this message.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC m_oldProc = nullptr;
    CComPtr<IOleObject> m_control;
    CComPtr<COleControlSite> m_controlSite;
    COleDispatchDriver m_controlDispatch;
    // The window made for a control created without a parent.
    CWindowHandle m_controlContainer;
};
