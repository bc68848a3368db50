#pragma once

#include <windows.h>
#include <commdlg.h>
#include <string>
#include <vector>
#include "framework/Wnd.h"

// The old-style (non-Explorer) open dialog with a hook, optionally from a
// template of a given module. Derived classes override the handlers; no
// exception leaves the hook.
class CFileDialog : public CWnd {
public:
    // filter: "description|pattern|..." pairs; the ending ("|", "||" or
    // none) does not matter. fileName: the name shown at start, may be null.
    CFileDialog(const char* defaultExt, const char* fileName, DWORD flags, const char* filter, HWND parent);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // The dialog from this module's template instead of the platform's.
    void SetTemplate(HINSTANCE module, UINT templateId);
    void SetTitle(const std::string& title);

    // IDOK; IDCANCEL when the user cancelled; -1 when the dialog failed
    // (CommDlgExtendedError tells why) or a handler threw.
    INT_PTR DoModal();
    // The name the platform gave back (with several files chosen, its own
    // form of the folder and the names).
    std::string GetPathName() const;

    OPENFILENAMEA m_ofn{};

protected:
    // Runs after the platform has filled the dialog's lists.
    virtual BOOL OnInitDialog();
    // TRUE when handled, so the platform does not see it; a handler that
    // only watches returns FALSE.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnSize(UINT type, int width, int height);
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnDestroy();

private:
    static UINT_PTR CALLBACK HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    UINT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<char> m_filter;    // the pairs, NUL-separated, doubly terminated
    std::vector<char> m_fileName;  // the platform's result buffer
    std::string m_defaultExt;
    std::string m_title;
    bool m_failed = false;     // a handler threw
    bool m_cancelled = false;  // a cancel went on to the platform
};
