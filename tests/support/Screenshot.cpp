/*
 * Captures a window's client area as an array of colours and turns such a capture into BMP file
 * bytes. ShootClient copies from the window's device context into a 32-bit memory bitmap and
 * converts its pixels; BitmapFile works on the resulting Screenshot alone and needs no window.
 */
#include "tests/support/Screenshot.h"

#include "framework/Handle.h"

Screenshot ShootClient(HWND window) {
    // What it shows once the paints still due are done, in whichever thread
    // owns it.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Screenshot shot;
    RECT client{};
    GetClientRect(window, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = client.right;
    // A negative height makes the bitmap top-down, so its rows come in the order Screenshot::At
    // expects.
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
        // GDI may batch drawing calls, so the copy must be flushed before the bits are read
        // directly.
        GdiFlush();
    }
    shot.width = client.right;
    shot.height = client.bottom;
    const auto* first = static_cast<const DWORD*>(bits);  // 0x00RRGGBB
    // The bitmap holds red in the high byte and COLORREF in the low one: 0x00FF8040 becomes
    // RGB(255, 128, 64), stored as 0x004080FF. Rows of 32-bit pixels have no padding, so one
    // running index covers them all.
    for (int i = 0; i < shot.width * shot.height; ++i)
        shot.pixels.push_back(RGB(first[i] >> 16 & 0xFF, first[i] >> 8 & 0xFF, first[i] & 0xFF));
    return shot;
}

std::string BitmapFile(const Screenshot& shot) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets (15 + 3)
    // & ~3 = 16. The padding stays zero from the string's fill.
    const int stride = (shot.width * 3 + 3) & ~3;
    std::string bytes(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * shot.height,
                      '\0');
    auto* file = reinterpret_cast<BITMAPFILEHEADER*>(bytes.data());
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(bytes.data() + sizeof(BITMAPFILEHEADER));
    file->bfType = 0x4D42;
    file->bfSize = static_cast<DWORD>(bytes.size());
    file->bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    info->biSize = sizeof(BITMAPINFOHEADER);
    info->biWidth = shot.width;
    info->biHeight = shot.height;  // bottom-up
    info->biPlanes = 1;
    info->biBitCount = 24;
    char* pixels = bytes.data() + file->bfOffBits;
    for (int y = 0; y < shot.height; ++y) {
        // The file stores the bottom row first, so with a height of 10 row 0 of the shot goes to
        // row 9.
        char* row = pixels + static_cast<size_t>(shot.height - 1 - y) * stride;
        for (int x = 0; x < shot.width; ++x) {
            const COLORREF c = shot.At(x, y);
            row[x * 3] = static_cast<char>(GetBValue(c));
            row[x * 3 + 1] = static_cast<char>(GetGValue(c));
            row[x * 3 + 2] = static_cast<char>(GetRValue(c));
        }
    }
    return bytes;
}
