/*
 * Gives tests a 32-bit surface to draw on with GDI and to read back straight from its memory.
 */
#include "tests/graphics/Canvas.h"

#include <algorithm>

CCanvas::CCanvas(int width, int height, COLORREF fill) : m_dc(CreateCompatibleDC(nullptr)), m_width(width) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row y is line y
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_bitmap.Reset(CreateDIBSection(m_dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    m_bits = static_cast<DWORD*>(bits);
    // Without a bitmap nothing is filled or selected.
    if (!m_bits) return;
    // A COLORREF has red in its low byte, the bitmap blue: RGB(0x12, 0x34, 0x56) becomes 0x123456.
    const DWORD value = GetRValue(fill) << 16 | GetGValue(fill) << 8 | GetBValue(fill);
    std::fill(m_bits, m_bits + width * height, value);
    m_selection = AfxSelect(m_dc.Get(), m_bitmap.Get());
}

COLORREF CCanvas::Pixel(int x, int y) const {
    // GDI may still hold drawing in its batch, which has to be finished before the memory is read.
    GdiFlush();
    const DWORD value = m_bits[y * m_width + x];
    return RGB(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
}
