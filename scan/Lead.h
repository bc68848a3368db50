#pragma once

#include <windows.h>
#include <string>
#include "framework/Wnd.h"

// The imaging control, {00070000-B1BA-11CE-ABC6-F5B2E79D9E3F}, hosted in a
// window of ours and called by dispatch id. The calls raise the framework's
// OLE exceptions; they need a control (HasControl).
class CLead : public CWnd {
public:
    // FALSE, nothing held, when the control cannot be made.
    BOOL Create(const char* windowName, DWORD style, const RECT& rect, HWND parent, UINT id);

    // Property 20: whether acquiring shows the source's own window.
    bool GetShowSourceDialog();
    void SetShowSourceDialog(bool show);
    // 0 when an image was acquired.
    short Acquire(HWND owner);
    void SelectSource(HWND owner);
    // 0 when the file was written.
    short Save(const std::string& path, short format, short bitsPerPixel, short quality, bool flag);
};

// The format number of a Windows bitmap for Save.
constexpr short kLeadFormatBitmap = 6;
