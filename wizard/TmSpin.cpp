/*
 * Draws a button split into an up and a down half, and steps the number in a buddy window when
 * clicked. DrawItem records the height of the upper half, and OnClicked and InvertHalf use that
 * value, so the hit test and the flash match what was last painted. The number itself lives in the
 * buddy's text and is read afresh on each click.
 */
#include "wizard/TmSpin.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include "framework/DC.h"
#include "framework/Handle.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// LineTo leaves out the end point, so Bevel starts each further line at the corner where the
// previous one stopped.
void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// A raised bevel just inside the outline: white on the top and left,
// grey on the bottom and right.
void Bevel(HDC dc, const RECT& area, HPEN light, HPEN shadow) {
    {
        const CSelection pen = AfxSelect(dc, light);
        Line(dc, area.left, area.bottom - 1, area.left, area.top);
        Line(dc, area.left, area.top, area.right - 1, area.top);
    }
    const CSelection pen = AfxSelect(dc, shadow);
    Line(dc, area.right - 1, area.top, area.right - 1, area.bottom - 1);
    Line(dc, area.right - 1, area.bottom - 1, area.left, area.bottom - 1);
}

// A filled triangle centred in the area, pointing up or down.
void Arrow(HDC dc, const RECT& area, bool up) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    // The smaller dimension limits the triangle, and at least 1 keeps it from collapsing. An area
    // 16 wide and 10 high gives min(7, 5) = 5, so an up arrow has its tip 3 below the top and its
    // base 8 below.
    const int half = std::max(1, std::min((width - 2) / 2, height / 2));
    const int centreX = area.left + width / 2, centreY = area.top + height / 2;
    const int tipY = up ? centreY - half / 2 : centreY + half / 2;
    const int baseY = up ? tipY + half : tipY - half;
    const POINT points[3] = {{centreX, tipY}, {centreX - half, baseY}, {centreX + half, baseY}};
    const CSelection brush = AfxSelect(dc, GetStockObject(BLACK_BRUSH));
    const CSelection pen = AfxSelect(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, points, 3);
}

}  // namespace

int CTmSpin::OnClicked() {
    if (!m_hWnd || !m_buddy) return 1;
    POINT cursor;
    if (!GetCursorPos(&cursor) || !ScreenToClient(m_hWnd, &cursor)) return 1;
    const bool upper = cursor.y < m_halfHeight;
    // Inverting twice restores the pixels, so the half shows as pressed while the buddy's text is
    // being changed.
    InvertHalf(upper);
    // Room for 20 characters and the terminator; zeroed, so a failed read counts as empty text.
    // Empty or non-numeric text reads as 0 and steps to 1 or -1.
    char text[21] = {};
    GetWindowTextA(m_buddy, text, sizeof text);
    // The buddy's EN_CHANGE carries the new number on to its owner.
    SetWindowTextA(m_buddy, std::to_string(std::atoi(text) + (upper ? 1 : -1)).c_str());
    InvertHalf(upper);
    return 1;
}

void CTmSpin::DrawItem(const DRAWITEMSTRUCT* item) {
    if (!(item->itemAction & ODA_DRAWENTIRE)) return;
    const HDC dc = item->hDC;
    const RECT& r = item->rcItem;
    m_halfHeight = (r.bottom - r.top) / 2;
    const int middle = r.top + m_halfHeight;
    CDC(dc).FillSolidRect(r, GetSysColor(COLOR_BTNFACE));

    const CGdiObject light(CreatePen(PS_SOLID, 1, kWhite));
    const CGdiObject shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    const RECT upper{r.left + 1, r.top + 1, r.right - 1, middle};
    // Starts one below the middle because that row belongs to the dividing line: with a height of
    // 30 from 0, the line is at 15, the upper half covers 1 to 14 and the lower 16 to 28.
    const RECT lower{r.left + 1, middle + 1, r.right - 1, r.bottom - 1};
    Bevel(dc, upper, static_cast<HPEN>(light.Get()), static_cast<HPEN>(shadow.Get()));
    Bevel(dc, lower, static_cast<HPEN>(light.Get()), static_cast<HPEN>(shadow.Get()));

    CDC(dc).FrameRect(r, kBlack);
    {
        const CSelection pen = AfxSelect(dc, GetStockObject(BLACK_PEN));
        Line(dc, r.left, middle, r.right, middle);
    }
    Arrow(dc, RECT{upper.left + 1, upper.top + 1, upper.right - 1, upper.bottom - 1}, true);
    Arrow(dc, RECT{lower.left + 1, lower.top + 1, lower.right - 1, lower.bottom - 1}, false);
}

void CTmSpin::InvertHalf(bool upper) const {
    RECT client;
    GetClientRect(m_hWnd, &client);
    // The lower half runs to the client's bottom, so it takes the spare row of an odd height.
    // OnClicked has already checked the window handle.
    const RECT half{client.left, upper ? client.top : client.top + m_halfHeight, client.right,
                    upper ? client.top + m_halfHeight : client.bottom};
    const CWindowDC dc = AfxGetDC(m_hWnd);
    InvertRect(dc.Get(), &half);
}
