#pragma once

#include <windows.h>
#include <string>
#include "framework/Wnd.h"

// The address-book control, hosted by its class identifier, with the
// members the bridge calls by dispatch id. Failures of a call raise the
// framework's OLE exceptions.
class CAddrBk : public CWnd {
public:
    static const CLSID kClsid;

    // The boolean properties put before the dialog; what they mean is the
    // control's own business.
    enum Flag : DISPID { kFlag2 = 2, kFlag8 = 8, kFlag9 = 9 };

    BOOL Create(LPCSTR windowName, DWORD style, const RECT& rect, HWND parent, UINT id);
    void SetFlag(Flag flag, bool value);
    // Shows the control's dialog; true when the user chose an entry.
    bool ChooseEntry();
    // One field of the chosen entry, by the control's field number.
    std::string GetField(long number);
};
