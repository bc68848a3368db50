/*
 * Shows the control's picture in a child window, stretched over the client area. CreatePictureView
 * registers the window class if need be and passes the control's address to CreateWindowExA;
 * ViewProc stores it in the window's user data at WM_NCCREATE and fetches it again for later
 * messages. The window holds a bare pointer, so the control must outlive it.
 */
#include "outside/imagectl/PictureView.h"

#include <vector>
#include "framework/Handle.h"
#include "outside/imagectl/ImagingControl.h"
#include "outside/imagectl/ImagingFiles.h"
#include "outside/olecontrol/ControlModule.h"

namespace {

const char kViewClass[] = "ImagingControlView";

void Paint(HWND window, const CImagingControl& control) {
    const CPaintDC dc = AfxBeginPaint(window);
    if (!dc) return;
    RECT client = {};
    GetClientRect(window, &client);
    const Picture& picture = control.GetPicture();
    if (picture.Empty()) {
        FillRect(dc.Get(), &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        return;
    }
    // 32-bit top-down rows: one DWORD a pixel, 0x00RRGGBB.
    std::vector<DWORD> rows(picture.pixels.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const COLORREF c = picture.pixels[i];
        // COLORREF keeps red in the low byte and the bitmap keeps blue there, so the two swap:
        // 0x000000ff becomes 0x00ff0000.
        rows[i] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    // A negative height tells GDI that the rows run top-down, as they do in Picture.
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Shrinking drops surplus lines; the default mode would combine them bit by bit and spoil the
    // colours.
    SetStretchBltMode(dc.Get(), COLORONCOLOR);
    StretchDIBits(dc.Get(), 0, 0, client.right, client.bottom, 0, 0, picture.width, picture.height, rows.data(),
                  &info, DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // An exception must not pass through the system code that calls this procedure, and Paint can
    // throw when it allocates its rows.
    try {
        // Until this message has stored the pointer, the lookup below gives null and messages get
        // the default handling.
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        const auto* control = reinterpret_cast<const CImagingControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WM_PAINT && control) {
            Paint(window, *control);
            return 0;
        }
        if (message == WM_ERASEBKGND) return 1;  // painting covers everything
    } catch (...) {
        // A picture too big to paint leaves the window as it was.
        ValidateRect(window, nullptr);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterViewClass() {
    const HINSTANCE module = ControlModule();
    WNDCLASSA existing = {};
    // The class outlives its windows, and registering the same name a second time would fail.
    if (GetClassInfoA(module, kViewClass, &existing)) return true;
    WNDCLASSA view = {};
    view.lpfnWndProc = ViewProc;
    view.hInstance = module;
    view.hCursor = LoadCursor(nullptr, IDC_ARROW);
    view.lpszClassName = kViewClass;
    return RegisterClassA(&view) != 0;
}

}  // namespace

HWND CreatePictureView(const CImagingControl& control, HWND parent, const RECT& place) {
    if (!parent || !RegisterViewClass()) return nullptr;
    return CreateWindowExA(0, kViewClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent, nullptr, ControlModule(),
                           const_cast<CImagingControl*>(&control));
}

// Windows refuses this while a window of the class still exists, so the views have to be destroyed
// first.
void UnregisterPictureView() { UnregisterClassA(kViewClass, ControlModule()); }
