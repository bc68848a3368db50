/*
 * Creates the host's window and passes its closing on to the current CApplication. The window
 * class is registered on the first call, and the procedure handles WM_CLOSE itself, leaving other
 * messages to Windows.
 */
#include "outside/excelhost/MainWindow.h"

#include "outside/excelhost/Application.h"

namespace {

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // No exception may leave a window procedure, since Windows is its caller.
        try {
            if (CApplication* app = CApplication::Current()) app->End();
        } catch (...) {
            // The window goes all the same.
        }
        // DefWindowProcA would destroy the window on this message; here that is left to End.
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND CreateMainWindow() {
    // Runs once; a failed registration is kept too, so later calls also return null.
    static const ATOM registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = MainWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = "XLMAIN";
        return RegisterClassA(&windowClass);
    }();
    if (!registered) return nullptr;
    const HWND window = CreateWindowA("XLMAIN", "Excel", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window) ShowWindow(window, SW_SHOWNORMAL);
    return window;
}
