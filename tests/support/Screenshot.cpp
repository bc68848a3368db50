#include "tests/support/Screenshot.h"

#include "framework/Handle.h"

Screenshot ShootClient(HWND window) {
    Screenshot shot;
    RECT client{};
    GetClientRect(window, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const CCreatedDC memory(CreateCompatibleDC(nullptr));
    const CGdiObject bitmap(CreateDIBSection(memory.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return shot;
    {
        const CSelection selection = AfxSelect(memory.Get(), bitmap.Get());
        const CWindowDC screen = AfxGetDC(window);
        BitBlt(memory.Get(), 0, 0, client.right, client.bottom, screen.Get(), 0, 0, SRCCOPY);
        GdiFlush();
    }
    shot.width = client.right;
    shot.height = client.bottom;
    const auto* first = static_cast<const DWORD*>(bits);  // 0x00RRGGBB
    for (int i = 0; i < shot.width * shot.height; ++i)
        shot.pixels.push_back(RGB(first[i] >> 16 & 0xFF, first[i] >> 8 & 0xFF, first[i] & 0xFF));
    return shot;
}
