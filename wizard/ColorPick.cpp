/*
 * Draws an owner-drawn button as a grid of colour swatches and turns a mouse release into the
 * chosen colour and its id. Measure recomputes the grid from the client rectangle; DrawItem and
 * PickAt both call it first, because CellRect and DrawOutline rely on its results. The chosen
 * column and row are the state they share: DrawItem outlines that cell, PickAt moves the outline
 * to another.
 */
#include "wizard/ColorPick.h"

#include <windowsx.h>
#include "framework/Handle.h"

namespace {

struct Swatch {
    COLORREF color;
    // The ids do not follow the position in the table. Row 1, column 0 is black with id 1, and the
    // initial values in the class must match it.
    int id;
};

// By row, then column.
const Swatch kSwatches[2][8] = {
    {{RGB(255, 255, 255), 8}, {RGB(0, 0, 255), 2}, {RGB(0, 255, 255), 3}, {RGB(0, 255, 0), 4},
     {RGB(255, 0, 255), 5}, {RGB(255, 0, 0), 6}, {RGB(255, 255, 0), 7}, {RGB(192, 192, 192), 16}},
    {{RGB(0, 0, 0), 1}, {RGB(0, 0, 128), 9}, {RGB(0, 128, 128), 10}, {RGB(0, 128, 0), 11},
     {RGB(128, 0, 128), 12}, {RGB(128, 0, 0), 13}, {RGB(128, 128, 0), 14}, {RGB(128, 128, 128), 15}},
};

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kLightGrey = RGB(192, 192, 192);

RECT Inset(RECT rect, int by) {
    InflateRect(&rect, -by, -by);
    return rect;
}

void Line(const CDC& dc, int x0, int y0, int x1, int y1, COLORREF color) {
    const CGdiObject pen(CreatePen(PS_SOLID, 1, color));
    // Declared after the pen, so it is destroyed first: a pen must not be deleted while it is
    // selected in a DC.
    const CSelection selected = AfxSelect(dc.GetSafeHdc(), pen.Get());
    MoveToEx(dc.GetSafeHdc(), x0, y0, nullptr);
    LineTo(dc.GetSafeHdc(), x1, y1);
}

}  // namespace

void CColorPick::Measure() {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    m_swatchArea = Inset(client, 4);
    m_cellWidth = (m_swatchArea.right - m_swatchArea.left) / 8;
    m_cellHeight = (m_swatchArea.bottom - m_swatchArea.top) / 2;
}

RECT CColorPick::CellRect(int column, int row) const {
    const int left = m_swatchArea.left + column * m_cellWidth;
    const int top = m_swatchArea.top + row * m_cellHeight;
    return RECT{left, top, left + m_cellWidth, top + m_cellHeight};
}

// Light grey is the face colour, so a solid line over the same rectangle wipes the dots. The
// swatch is inset 2 from its cell and stays untouched.
void CColorPick::DrawOutline(const CDC& dc, bool shown) const {
    const HDC hdc = dc.GetSafeHdc();
    const CGdiObject pen(CreatePen(shown ? PS_DOT : PS_SOLID, 1, shown ? kBlack : kLightGrey));
    const CSelection selectedPen = AfxSelect(hdc, pen.Get());
    const CSelection selectedBrush = AfxSelect(hdc, GetStockObject(NULL_BRUSH));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const RECT cell = CellRect(m_column, m_row);
    Rectangle(hdc, cell.left, cell.top, cell.right, cell.bottom);
    SetBkMode(hdc, oldMode);
}

void CColorPick::DrawItem(const DRAWITEMSTRUCT* item) {
    if (!(item->itemAction & ODA_DRAWENTIRE)) return;
    Measure();
    const CDC dc(item->hDC);
    const RECT client = item->rcItem;
    dc.FrameRect(client, kGrey);
    const RECT inner = Inset(client, 1);
    dc.FrameRect(inner, kBlack);
    const RECT face = Inset(client, 2);
    dc.FillSolidRect(face, kLightGrey);
    Line(dc, face.left, face.bottom - 1, face.right, face.bottom - 1, kWhite);
    Line(dc, face.right - 1, face.top, face.right - 1, face.bottom, kWhite);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 8; ++column) {
            const RECT swatch = Inset(CellRect(column, row), 2);
            dc.FillSolidRect(swatch, kSwatches[row][column].color);
            // Sunken: dark along the top and left, light along the bottom and right.
            Line(dc, swatch.left, swatch.bottom - 1, swatch.left, swatch.top, kBlack);
            // LineTo leaves out its end point, so the corner left open by the line before is drawn
            // here.
            Line(dc, swatch.left, swatch.top, swatch.right, swatch.top, kBlack);
            Line(dc, swatch.left + 1, swatch.bottom - 1, swatch.right - 1, swatch.bottom - 1, kWhite);
            Line(dc, swatch.right - 1, swatch.bottom - 1, swatch.right - 1, swatch.top, kWhite);
        }
    }
    DrawOutline(dc, true);
}

void CColorPick::PickAt(POINT point) {
    Measure();
    const CWindowDC window = AfxGetDC(m_hWnd);
    if (!window) return;
    const CDC dc(window.Get());
    DrawOutline(dc, false);
    const int dx = point.x - m_swatchArea.left;
    const int dy = point.y - m_swatchArea.top;
    // Integer division drops the remainder of the area: a width of 100 gives cells of 12, and dx
    // 97 would be column 8, so it is refused. The sign tests are needed because -3 / 12 is 0. A
    // miss keeps the old choice.
    if (m_cellWidth > 0 && m_cellHeight > 0 && dx >= 0 && dy >= 0 && dx / m_cellWidth < 8 && dy / m_cellHeight < 2) {
        m_column = dx / m_cellWidth;
        m_row = dy / m_cellHeight;
        m_color = kSwatches[m_row][m_column].color;
        m_colorId = kSwatches[m_row][m_column].id;
    }
    DrawOutline(dc, true);
}

LRESULT CColorPick::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The coordinates are signed: with the mouse captured, a release can lie left of or above the
    // button.
    if (message == WM_LBUTTONUP) PickAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return CButton::WindowProc(message, wParam, lParam);
}
