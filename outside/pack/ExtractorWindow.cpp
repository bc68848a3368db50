/*
 * Shows a small captioned window with its title also drawn in the middle, and pumps messages until
 * it is closed or a timer fires. Both events only post a quit message, so the window outlives
 * RunUntilClosed and stays with the holder of the returned handle.
 */
#include "outside/pack/ExtractorWindow.h"

namespace {

constexpr UINT_PTR kCloseTimer = 1;

LRESULT CALLBACK ExtractorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
    case WM_TIMER:
        // The owner in WinMain destroys the window once the loop ends.
        PostQuitMessage(0);
        return 0;
    // Only marks the window for repainting; DefWindowProcA then stores the new text, which the
    // later WM_PAINT reads.
    case WM_SETTEXT:
        InvalidateRect(window, nullptr, TRUE);
        break;
    case WM_PAINT: {
        const CPaintDC dc = AfxBeginPaint(window);
        // Longer titles are cut to 255 characters and a null.
        char title[256] = {};
        GetWindowTextA(window, title, sizeof title);
        RECT client{};
        GetClientRect(window, &client);
        DrawTextA(dc.Get(), title, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

CWindowHandle CreateExtractorWindow(HINSTANCE instance, const std::string& title, int show) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ExtractorProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kExtractorClass;
    RegisterClassA(&windowClass);
    CWindowHandle window(CreateWindowExA(0, kExtractorClass, title.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                         CW_USEDEFAULT, CW_USEDEFAULT, 320, 90, nullptr, nullptr, instance, nullptr));
    if (window) {
        ShowWindow(window.Get(), show);
        // Paints at once, since the message loop may not start until later.
        UpdateWindow(window.Get());
    }
    return window;
}

void RunUntilClosed(HWND window, UINT timeoutMs) {
    SetTimer(window, kCloseTimer, timeoutMs, nullptr);
    MSG message;
    // Ends on WM_QUIT, which gives 0, and on an error, which gives -1.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    KillTimer(window, kCloseTimer);
}
