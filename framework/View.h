#pragma once

#include <windows.h>
#include "framework/Object.h"

// The child window inside the frame that shows the document.
class CView : public CObject {
public:
    ~CView() override;

    BOOL Create(HWND parent);
    HWND m_hWnd = nullptr;

protected:
    virtual void OnDraw(HDC dc) = 0;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
