/*
 * Draws through one device context handle, borrowed or owned; solid fills and outlines create a
 * brush for each call.
 */
#include "framework/DC.h"

BOOL CDC::CreateCompatibleDC(HDC other) {
    m_owned.Reset(::CreateCompatibleDC(other));
    // After a failed creation m_dc is null, even if it held a borrowed handle before.
    m_dc = m_owned.Get();
    return m_dc != nullptr;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour) const {
    const CGdiObject brush(CreateSolidBrush(colour));
    if (brush) FillRect(m_dc, &rect, static_cast<HBRUSH>(brush.Get()));
}

void CDC::FrameRect(const RECT& rect, COLORREF colour) const {
    const CGdiObject brush(CreateSolidBrush(colour));
    if (brush) ::FrameRect(m_dc, &rect, static_cast<HBRUSH>(brush.Get()));
}

int CDC::DrawText(const std::string& text, RECT& rect, UINT format) const {
    // With DT_CALCRECT in format, nothing is drawn and rect receives the measured size.
    return ::DrawTextA(m_dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, const CDC& source, int sourceX, int sourceY) const {
    return ::BitBlt(m_dc, x, y, width, height, source.m_dc, sourceX, sourceY, SRCCOPY);
}
