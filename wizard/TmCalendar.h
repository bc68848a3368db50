#pragma once

#include "framework/Button.h"
#include "framework/Handle.h"

// The month calendar of the calendar panel: an owner-drawn button that shows
// a month and selects a day, its week or the whole month.
class CTmCalendar : public CButton {
public:
    enum Mode { kDay = 0, kWeek = 1, kMonth = 2 };

    // Starts on today's local date, in month mode.
    CTmCalendar();

    // A February day is first lowered to the month's last; 0 (nothing
    // changes) for a date outside 1582-2099.
    int SetDate(int year, int month, int day);
    // 0 for a mode other than 0-2.
    int SetMode(int mode);

    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetDay() const { return m_day; }
    int GetMode() const { return m_mode; }

    // BN_CLICKED: selects the day painted under the cursor, if any.
    int OnClicked();

    void DrawItem(const DRAWITEMSTRUCT* item) override;

private:
    void CreateFonts();
    // The font size and the cell grid, fitted into the client once.
    void ComputeLayout(HDC dc, const RECT& client);
    void MeasureCell(HDC dc);
    void Repaint() const;
    // The day of the month in the painted cell under a client point, or 0.
    int DayAt(POINT point) const;
    void DrawCell(HDC dc, int column, int row, int number, bool inMonth, bool selected, bool today) const;
    // Whether the cell at this index (0 = the top left) is selected, with
    // lead cells before the 1st.
    bool IsSelected(int index, int lead) const;

    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_mode = kMonth;
    double m_fontSize = 14.0;
    CGdiObject m_normalFont;
    CGdiObject m_todayFont;
    COLORREF m_textColour;
    COLORREF m_otherMonthColour;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_leftMargin = 0;
    int m_topMargin = 0;
};
