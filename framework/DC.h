#pragma once

#include <windows.h>
#include <string>
#include "framework/Handle.h"

// A device context: borrowed from its owner (a paint, an owner-draw item)
// or, after CreateCompatibleDC, a memory context of its own, deleted with
// this object.
class CDC {
public:
    CDC() = default;
    explicit CDC(HDC borrowed) : m_dc(borrowed) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_dc; }

    // A memory context compatible with this one (the screen for null).
    BOOL CreateCompatibleDC(HDC other);

    void FillSolidRect(const RECT& rect, COLORREF colour) const;
    // A one-pixel outline just inside the rectangle.
    void FrameRect(const RECT& rect, COLORREF colour) const;
    void DrawFocusRect(const RECT& rect) const { ::DrawFocusRect(m_dc, &rect); }
    int DrawText(const std::string& text, RECT& rect, UINT format) const;
    BOOL BitBlt(int x, int y, int width, int height, const CDC& source, int sourceX, int sourceY) const;

    COLORREF GetBkColor() const { return ::GetBkColor(m_dc); }
    COLORREF SetBkColor(COLORREF colour) const { return ::SetBkColor(m_dc, colour); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_dc); }
    COLORREF SetTextColor(COLORREF colour) const { return ::SetTextColor(m_dc, colour); }
    int SetBkMode(int mode) const { return ::SetBkMode(m_dc, mode); }

private:
    HDC m_dc = nullptr;
    CCreatedDC m_owned;
};
