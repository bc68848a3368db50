#pragma once

#include <windows.h>

// The picture the test card source yields: eight colour bars over the
// upper three quarters, four greys under them, a one-pixel orange frame.
// Thirteen colours in all; left, right, top and bottom differ, so a
// mirrored or flipped copy shows. Tests compare saved pixels with it.
inline COLORREF TestCardPixel(int x, int y, int width, int height) {
    if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return RGB(255, 128, 0);
    if (y < height * 3 / 4) {
        static const COLORREF bars[8] = {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0),
                                         RGB(255, 0, 255),   RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(0, 0, 0)};
        return bars[x * 8 / width];
    }
    static const COLORREF greys[4] = {RGB(32, 32, 32), RGB(96, 96, 96), RGB(160, 160, 160), RGB(224, 224, 224)};
    return greys[x * 4 / width];
}
