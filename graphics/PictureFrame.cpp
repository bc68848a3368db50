/*
 * Paints an owner-drawn button as a framed picture with a caption. DrawItem either draws straight
 * on the target or has DrawOffscreen refresh a kept bitmap and copy it over; both ways run through
 * DrawAll, where Layout works out the rectangles that the drawing steps then read. m_repaint
 * gathers what changed between two paints, so the bitmap is redrawn only as far as needed, and
 * DrawItem clears it. The highlight border and focus rectangle go on the target after the copy and
 * never enter the bitmap.
 */
#include "graphics/PictureFrame.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A negative amount grows the rectangle: Inset(r, -2) lies 2 pixels outside r.
RECT Inset(RECT rect, int by) {
    InflateRect(&rect, -by, -by);
    return rect;
}

// One ring of a raised frame: light on the top and left, dark on the
// bottom and right.
void DrawRaisedRing(const CDC& dc, const RECT& r) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    // The light edges stop one pixel short, which leaves the top-right and bottom-left corners to
    // the dark ones.
    dc.FillSolidRect({r.left, r.top, r.right - 1, r.top + 1}, light);
    dc.FillSolidRect({r.left, r.top, r.left + 1, r.bottom - 1}, light);
    dc.FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, dark);
    dc.FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, dark);
}

bool IsReportedKey(WPARAM key) {
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    case VK_INSERT:
        // Insert counts only with Ctrl held; the key state's high bit makes the value negative
        // while the key is down.
        return GetKeyState(VK_CONTROL) < 0;
    default:
        return false;
    }
}

}  // namespace

void CPictureFrame::SetStyle(DWORD style) {
    m_style = style;
    // Without this bit DrawOffscreen would copy the old bitmap again.
    if (style & kFrameOffscreen) m_repaint |= kLayoutChanged;
    Repaint();
}

void CPictureFrame::SetDepth(int n) {
    if (n == 0) return;
    // 3 gives an outline and three rings, so FrameOffset is 4; -3 gives the three rings alone and
    // an offset of 3.
    m_outline = n > 0 ? 1 : 0;
    m_depth = std::abs(n);
    const DWORD look = m_style & kFrameLookMask;
    if (look == kFrameLookRaised || look == kFrameLookOutlined) Repaint();
}

void CPictureFrame::SetFillColor(COLORREF colour) {
    m_fill = colour;
    Repaint();
}

// Sets no bit in m_repaint, as DrawMarks puts the border on the target after the bitmap is copied.
void CPictureFrame::SetHighlight(BOOL highlighted) {
    m_highlighted = highlighted ? 1 : 0;
    Repaint();
}

void CPictureFrame::Repaint() const {
    Invalidate(FALSE);
    UpdateWindow();
}

void CPictureFrame::DrawPicture(CDC&, const RECT&) {}

// The frame's thickness in pixels, by which Layout keeps the picture clear of it. It has to match
// what DrawFrameLines draws for each look.
int CPictureFrame::FrameOffset() const {
    switch (m_style & kFrameLookMask) {
    case kFrameLookEtched:
        return 2;
    case kFrameLookRaised:
    case kFrameLookOutlined:
        return m_outline + m_depth;
    default:
        return 1;
    }
}

// Styles 0, 0x12 and 0x113 as laid down; the other combinations follow
// 0x113's geometry: without a caption a frame runs along the client's edge
// (the client in the fill colour, the picture d + 8 in) and no frame means
// style 0's; with a caption (top wins over bottom) the strip lies at that
// edge, the frame's edge through its middle, the picture d + 4 in and 4
// clear of the strip, a frame kind of 0 leaving the frame undrawn.
void CPictureFrame::Layout(const CDC& dc, const RECT& client) {
    const int length = GetWindowTextLengthA(m_hWnd);
    std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    // Cuts the terminator, and any surplus where the reported length was more than the text
    // copied.
    text.resize(static_cast<size_t>(std::max(GetWindowTextA(m_hWnd, &text[0], length + 1), 0)));
    // A blank stands in for an empty caption, so that measuring it still gives a line's height for
    // the strip.
    m_caption = text.empty() ? " " : text;
    const UINT prefix = (m_style & kFrameNoPrefix) ? DT_NOPREFIX : 0;
    m_captionFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER | prefix;
    // Measured without the centring, which moves the measured rectangle.
    RECT extent{0, 0, 0, 0};
    // The prefix flag must be the same here as in the drawing, or an ampersand would make the
    // measured width wrong.
    dc.DrawText(m_caption, extent, DT_SINGLELINE | DT_CALCRECT | prefix);
    const int textWidth = extent.right - extent.left;
    const int textHeight = extent.bottom - extent.top;

    const int d = FrameOffset();
    const bool framed = (m_style & kFrameKindMask) != 0;
    m_frameRect = client;
    m_captionRect = RECT{};
    if (!(m_style & (kFrameCaptionTop | kFrameCaptionBottom))) {
        m_fillsClient = framed;
        m_pictureRect = Inset(client, framed ? d + 3 + 5 : 4);
    } else {
        m_fillsClient = false;
        const bool top = (m_style & kFrameCaptionTop) != 0;
        // Example: style 0x113 gives d = 2 and a caption on top. In a 200 x 100 client with text
        // 40 x 13 the strip is 17 high and runs from x 6 to 194, the caption box from 78 to 122;
        // the frame's top moves to y 8 and the picture becomes (6, 21, 194, 94).
        const int stripHeight = textHeight + 4;
        const RECT strip{client.left + d + 4, top ? client.top : client.bottom - stripHeight, client.right - d - 4,
                         top ? client.top + stripHeight : client.bottom};
        // In a client too narrow for the strip the width is 0, the caption box comes out empty and
        // DrawAll leaves the caption out.
        const int stripWidth = std::max(0, static_cast<int>(strip.right - strip.left));
        const int boxWidth = std::min(textWidth + 4, stripWidth);
        const int boxLeft = strip.left + (stripWidth - boxWidth) / 2;
        m_captionRect = RECT{boxLeft, strip.top, boxLeft + boxWidth, strip.bottom};
        const int middle = strip.top + stripHeight / 2;
        // A rectangle's bottom is exclusive, so the extra 1 puts the lower frame line on the
        // middle row itself.
        if (top)
            m_frameRect.top = middle;
        else
            m_frameRect.bottom = middle + 1;
        m_pictureRect = RECT{client.left + d + 4, top ? strip.bottom + 4 : client.top + d + 4, client.right - d - 4,
                             top ? client.bottom - d - 4 : strip.top - 4};
    }
    m_focusRect = Inset(m_pictureRect, -2);
}

void CPictureFrame::DrawFrameLines(const CDC& dc) const {
    const RECT& f = m_frameRect;
    const COLORREF outline = GetSysColor(COLOR_WINDOWFRAME);
    switch (m_style & kFrameLookMask) {
    case kFrameLookEtched:
        // Two rectangles shifted by one pixel give the groove; where they cross, the highlight
        // drawn second wins.
        dc.FrameRect({f.left, f.top, f.right - 1, f.bottom - 1}, GetSysColor(COLOR_BTNSHADOW));
        dc.FrameRect({f.left + 1, f.top + 1, f.right, f.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
        break;
    case kFrameLookRaised:
        // With depth 3 the rings lie 0, 1 and 2 pixels in and the outline 3 in. The outlined look
        // reverses this: outline at 0, rings from 1, or from 0 without an outline.
        for (int i = 0; i < m_depth; ++i) DrawRaisedRing(dc, Inset(f, i));
        if (m_outline) dc.FrameRect(Inset(f, m_depth), outline);
        break;
    case kFrameLookOutlined:
        if (m_outline) dc.FrameRect(f, outline);
        for (int i = 0; i < m_depth; ++i) DrawRaisedRing(dc, Inset(f, m_outline + i));
        break;
    default:
        dc.FrameRect(f, outline);
        break;
    }
}

void CPictureFrame::DrawPictureArea(CDC& dc) {
    // Leaves room for the three-pixel border of DrawMarks and a gap of 4 inside it.
    const RECT target = Inset(m_pictureRect, (m_style & kFrameHighlight) ? 7 : 0);
    // An override may change the mapping mode or clipping; the caption drawn afterwards, and later
    // paints into the lasting off-screen context, count on device units.
    const int saved = SaveDC(dc.GetSafeHdc());
    DrawPicture(dc, target);
    RestoreDC(dc.GetSafeHdc(), saved);
}

void CPictureFrame::DrawAll(CDC& dc, const RECT& client) {
    Layout(dc, client);
    const COLORREF background = dc.GetBkColor();
    dc.FillSolidRect(client, m_fillsClient ? m_fill : background);
    if (m_style & kFrameKindMask) DrawFrameLines(dc);
    // Needed only where the client was filled with the background and the picture's fill differs
    // from it.
    if (!m_fillsClient && m_fill != background) dc.FillSolidRect(m_pictureRect, m_fill);
    DrawPictureArea(dc);
    if (!IsRectEmpty(&m_captionRect)) {
        // Last, on the background: the caption cuts the frame line.
        dc.FillSolidRect(m_captionRect, background);
        const int mode = dc.SetBkMode(TRANSPARENT);
        RECT box = m_captionRect;
        dc.DrawText(m_caption, box, m_captionFormat);
        dc.SetBkMode(mode);
    }
}

// Returns false when there is no area or no buffer to be had; DrawItem then draws directly.
bool CPictureFrame::DrawOffscreen(const CDC& target, const RECT& client) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return false;
    if (!m_offscreen.GetSafeHdc() && !m_offscreen.CreateCompatibleDC(target.GetSafeHdc())) return false;
    if (width != m_bitmapWidth || height != m_bitmapHeight) {
        // The old bitmap has to leave the context first, since GDI does not delete a selected one.
        m_bitmapSelection.Reset();
        // Made from the target: a new memory context holds a monochrome bitmap, and one compatible
        // with it would be monochrome too.
        m_bitmap.Reset(CreateCompatibleBitmap(target.GetSafeHdc(), width, height));
        // Stays at -1 if the creation fails, so the next paint tries again.
        m_bitmapWidth = m_bitmapHeight = -1;
        if (!m_bitmap) return false;
        m_bitmapSelection = AfxSelect(m_offscreen.GetSafeHdc(), m_bitmap.Get());
        m_bitmapWidth = width;
        m_bitmapHeight = height;
        // A new bitmap holds nothing usable yet, so everything has to be drawn.
        m_repaint |= kLayoutChanged;
    }
    // Drawn as on the target: its colours and the button's font.
    m_offscreen.SetBkColor(target.GetBkColor());
    m_offscreen.SetTextColor(target.GetTextColor());
    {
        const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
        // Selected for this block only, as the context outlives the paint and the font is not the
        // frame's own.
        CSelection selected;
        if (font) selected = AfxSelect(m_offscreen.GetSafeHdc(), font);
        // DrawAll includes the picture, so these bits outrank kPictureChanged, which relies on the
        // rectangles of the last layout. With no bit set the bitmap is copied as it stands.
        if (m_repaint & (kCaptionChanged | kLayoutChanged)) {
            DrawAll(m_offscreen, RECT{0, 0, width, height});
        } else if (m_repaint & kPictureChanged) {
            m_offscreen.FillSolidRect(Inset(m_pictureRect, -3), m_fill);
            DrawPictureArea(m_offscreen);
        }
    }
    CPaletteSelection palette;
    if (m_palette && (GetDeviceCaps(target.GetSafeHdc(), RASTERCAPS) & RC_PALETTE)) {
        palette = AfxSelectPalette(target.GetSafeHdc(), m_palette.Get());
        // Realized before the copy, so that a palette device has the picture's colours when the
        // pixels arrive.
        RealizePalette(target.GetSafeHdc());
    }
    target.BitBlt(client.left, client.top, width, height, m_offscreen, 0, 0);
    return true;
}

void CPictureFrame::DrawMarks(const CDC& target, bool focused) const {
    if (m_style & kFrameHighlight) {
        // Without the highlight the border is still drawn, in the fill colour.
        const COLORREF colour = m_highlighted ? GetSysColor(COLOR_HIGHLIGHT) : m_fill;
        for (int i = 0; i < 3; ++i) target.FrameRect(Inset(m_pictureRect, i), colour);
    }
    // Drawn by XOR, so a second call on the same pixels would remove it; each paint renews the
    // surface first.
    if (focused) target.DrawFocusRect(m_focusRect);
}

void CPictureFrame::DrawItem(const DRAWITEMSTRUCT* item) {
    CDC target(item->hDC);
    const RECT client = item->rcItem;
    if (!(m_style & kFrameOffscreen) || !DrawOffscreen(target, client)) {
        const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
        CSelection selected;
        if (font) selected = AfxSelect(target.GetSafeHdc(), font);
        DrawAll(target, client);
    }
    m_repaint = 0;
    DrawMarks(target, (item->itemState & ODS_FOCUS) != 0);
}

void CPictureFrame::PostKey(UINT key) const {
    // Posted, not sent, so the key message is finished before the parent acts on it.
    PostMessageA(GetParent(m_hWnd), kPictureKeyMessage, static_cast<WPARAM>(GetDlgCtrlID(m_hWnd)), key);
}

LRESULT CPictureFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool keyboard = (m_style & kFrameKeyboard) != 0;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // the paint covers every pixel
    case WM_SETTEXT:
        // Before the button's own handling, which may paint at once.
        if (m_style & kFrameOffscreen) m_repaint |= kCaptionChanged;
        break;
    case WM_GETDLGCODE:
        // Adds to the button's own answer; without these codes a dialog would use the arrow keys
        // to move the focus.
        if (keyboard) return Default(message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTCHARS;
        break;
    case WM_KEYDOWN:
        if (keyboard && IsReportedKey(wParam)) {
            PostKey(static_cast<UINT>(wParam));
            return 0;
        }
        break;
    case WM_CHAR:
        // Ctrl+C arrives as character 3 and is reported like Ctrl+Insert.
        if (keyboard && wParam == 3) {
            PostKey(VK_INSERT);
            return 0;
        }
        break;
    default:
        break;
    }
    return Default(message, wParam, lParam);
}
