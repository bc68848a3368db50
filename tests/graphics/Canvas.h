#pragma once

#include <windows.h>
#include "framework/GdiObject.h"

// A 32-bit DIB section selected into a memory DC, filled with a marker
// colour, to draw into and read the pixels back.
class CCanvas {
public:
    CCanvas(int width, int height, COLORREF fill);
    ~CCanvas();
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    HDC Dc() const { return m_dc; }
    COLORREF Pixel(int x, int y) const;

private:
    HDC m_dc;
    DWORD* m_bits = nullptr;
    CGdiObject m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    int m_width;
};
