#pragma once

#include <windows.h>
#include "framework/Handle.h"

// A 32-bit DIB section selected into a memory DC, filled with a marker
// colour, to draw into and read the pixels back.
class CCanvas {
public:
    CCanvas(int width, int height, COLORREF fill);
    HDC Dc() const { return m_dc.Get(); }
    COLORREF Pixel(int x, int y) const;

private:
    // Destroyed last first: the bitmap leaves the DC before either goes.
    CCreatedDC m_dc;
    DWORD* m_bits = nullptr;
    CGdiObject m_bitmap;
    CSelection m_selection;
    int m_width;
};
