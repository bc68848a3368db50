#pragma once

#include <windows.h>
#include "framework/Button.h"
#include "framework/DC.h"

// The border colour's sixteen swatches, eight columns by two rows, on an
// owner-drawn button it takes over; a click picks the swatch under it.
class CColorPick : public CButton {
public:
    COLORREF GetColor() const { return m_color; }
    int GetColorId() const { return m_colorId; }

    void DrawItem(const DRAWITEMSTRUCT* item) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The swatch area and cell size from the client rectangle.
    void Measure();
    RECT CellRect(int column, int row) const;
    // The chosen cell's outline: dotted black, or light grey to take it away.
    void DrawOutline(const CDC& dc, bool shown) const;
    void PickAt(POINT point);

    COLORREF m_color = RGB(0, 0, 0);
    int m_colorId = 1;
    int m_column = 0;
    int m_row = 1;
    RECT m_swatchArea{};
    int m_cellWidth = 0;
    int m_cellHeight = 0;
};
