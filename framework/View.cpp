/*
 * Creates a child window over the parent's client area and ties it to the object through
 * GWLP_USERDATA, where WindowProc finds the view whose OnDraw it calls. The pointer is stored
 * after creation, so messages sent while the window is being made go to DefWindowProcA.
 */
#include "framework/View.h"

#include "framework/Handle.h"
#include "framework/WinApp.h"

namespace {
const char kViewClass[] = "PenwellView";
}

CView::~CView() {
    if (m_hWnd) {
        // Cuts the link first: the derived part is already gone, so a paint during destruction
        // must not reach the pure virtual OnDraw.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
}

BOOL CView::Create(HWND parent) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kViewClass;
    RegisterClassA(&windowClass);  // fails harmlessly when already there
    RECT client = {};
    GetClientRect(parent, &client);
    m_hWnd = CreateWindowExA(WS_EX_CLIENTEDGE, kViewClass, "", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                             client.bottom, parent, nullptr, AfxGetInstanceHandle(), nullptr);
    if (!m_hWnd) return FALSE;
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return TRUE;
}

LRESULT CALLBACK CView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = reinterpret_cast<CView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_PAINT && view) {
        const CPaintDC dc = AfxBeginPaint(window);
        try {
            view->OnDraw(dc.Get());
        } catch (...) {
            // A failed drawing leaves the window blank.
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
