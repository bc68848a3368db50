#pragma once

#include <windows.h>
#include <string>
#include "framework/Button.h"
#include "framework/DC.h"
#include "framework/Handle.h"
#include "framework/Palette.h"

// Bits of the frame's style word.
enum PictureFrameStyle : DWORD {
    kFrameKindMask = 0x00F,     // 0 no frame, 1-3 framed
    kFrameLookMask = 0x0F0,
    kFrameLookLine = 0x00,      // one line in the window-frame colour
    kFrameLookEtched = 0x10,
    kFrameLookRaised = 0x20,    // raised lines, then the outline
    kFrameLookOutlined = 0x30,  // the outline, then raised lines
    kFrameCaptionTop = 0x100,
    kFrameCaptionBottom = 0x200,
    kFrameHighlight = 0x800,
    kFrameKeyboard = 0x1000,
    kFrameNoPrefix = 0x2000,
    kFrameOffscreen = 0x4000,
};

// What the frame posts to its parent for a reported key: wParam is the
// control id, lParam the virtual key.
constexpr UINT kPictureKeyMessage = 0x085A;

// The owner-drawn frame of the picture control: frame, caption, fill,
// highlight border and focus rectangle around a picture area that derived
// classes paint in DrawPicture.
class CPictureFrame : public CButton {
public:
    CPictureFrame() = default;

    // With kFrameOffscreen the next paint redraws everything; repaints now.
    void SetStyle(DWORD style);
    DWORD GetStyle() const { return m_style; }
    // 0 changes nothing; else the sign sets the outline, the magnitude the
    // depth. Repaints only for the raised looks.
    void SetDepth(int n);
    void SetFillColor(COLORREF colour);
    // The highlight border's colour (style kFrameHighlight); repaints.
    void SetHighlight(BOOL highlighted);
    const CPalette& GetPalette() const { return m_palette; }

    void DrawItem(const DRAWITEMSTRUCT* item) override;

protected:
    // Paints the picture into the target rectangle (device units). The
    // frame saves and restores the context around it.
    virtual void DrawPicture(CDC& dc, const RECT& target);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // After a load: the next off-screen paint redraws the picture area.
    void MarkPictureChanged() { m_repaint |= kPictureChanged; }
    // Invalidates without erasing and paints at once.
    void Repaint() const;

    CPalette m_palette;

private:
    enum : int { kPictureChanged = 1, kCaptionChanged = 2, kLayoutChanged = 4 };

    // The caption's text and extent, and the rectangles for this client.
    void Layout(const CDC& dc, const RECT& client);
    void DrawAll(CDC& dc, const RECT& client);
    void DrawPictureArea(CDC& dc);
    void DrawFrameLines(const CDC& dc) const;
    // Into the off-screen bitmap what changed, then all of it to the target.
    bool DrawOffscreen(const CDC& target, const RECT& client);
    // The highlight border and the focus rectangle, on the target.
    void DrawMarks(const CDC& target, bool focused) const;
    int FrameOffset() const;
    void PostKey(UINT key) const;

    DWORD m_style = 0x113;
    int m_depth = 3;
    int m_outline = 1;
    int m_highlighted = 0;
    COLORREF m_fill = RGB(192, 192, 192);
    int m_repaint = kLayoutChanged;

    // The double buffer; the bitmap leaves the context before either goes.
    CDC m_offscreen;
    CGdiObject m_bitmap;
    CSelection m_bitmapSelection;
    int m_bitmapWidth = -1;
    int m_bitmapHeight = -1;

    // The last layout.
    std::string m_caption;
    UINT m_captionFormat = 0;
    bool m_fillsClient = false;  // the client is filled with the fill colour
    RECT m_captionRect{};        // the box the caption is drawn in, empty without one
    RECT m_frameRect{};
    RECT m_pictureRect{};
    RECT m_focusRect{};
};
