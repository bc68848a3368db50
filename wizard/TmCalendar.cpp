/*
 * Paints one month as a grid of numbers and turns clicks on it back into dates. SetDate and
 * SetMode change the state and repaint; DrawItem reads it and hands each cell to DrawCell. The
 * first paint fixes font size, cell size and margins, which OnClicked later needs to find the cell
 * under the cursor. DrawItem, DayAt and IsSelected share one numbering, seven cells to a row from
 * the top left, so a change to it must reach all three.
 */
#include "wizard/TmCalendar.h"

#include <algorithm>
#include <string>
#include "framework/DC.h"
#include "wizard/CalendarDate.h"

namespace {

constexpr int kColumns = 7;
// Row 0 stays free, row 1 holds the weekday headers, rows 2-7 the weeks.
constexpr int kRows = 9;
constexpr int kFirstWeekRow = 2;
// Six rows hold the longest case: 6 leading cells and 31 days make 37, rounded up to 42.
constexpr int kWeekRows = 6;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);

const char* const kWeekdayHeaders[kColumns] = {"S", "M", "T", "W", "Th", "F", "Sa"};

CGdiObject CreateTimesFont(double points, int weight, BOOL underline) {
    const CCreatedDC display(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    const int pixelsPerInch = display ? GetDeviceCaps(display.Get(), LOGPIXELSY) : 96;
    // A negative height asks for character height without internal leading; 14 points at 96 pixels
    // per inch gives -18 after truncation.
    const int height = -static_cast<int>(points * pixelsPerInch / 72);
    return CGdiObject(CreateFontA(height, 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_ROMAN, "Times New Roman"));
}

}  // namespace

CTmCalendar::CTmCalendar() : m_textColour(kBlack), m_otherMonthColour(GetSysColor(COLOR_HIGHLIGHT)) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    m_year = now.wYear;
    m_month = now.wMonth;
    m_day = now.wDay;
    CreateFonts();
}

int CTmCalendar::SetDate(int year, int month, int day) {
    // Lowering comes before the range check, so 29 February carried into 2023 becomes the 28th,
    // while 31 April is still refused.
    if (month == 2 && day > DaysInMonth(year, 2)) day = DaysInMonth(year, 2);
    if (year < 1582 || year >= 2100 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return 0;
    m_year = year;
    m_month = month;
    m_day = day;
    Repaint();
    return 1;
}

int CTmCalendar::SetMode(int mode) {
    if (mode < kDay || mode > kMonth) return 0;
    m_mode = mode;
    Repaint();
    return 1;
}

int CTmCalendar::OnClicked() {
    // Before the first paint there are no cells to hit.
    if (m_cellWidth == 0 || m_cellHeight == 0 || !m_hWnd) return 1;
    POINT cursor;
    if (!GetCursorPos(&cursor) || !ScreenToClient(m_hWnd, &cursor)) return 1;
    // Cells of the neighbouring months give 0, so a click there leaves the date alone.
    const int day = DayAt(cursor);
    if (day >= 1) SetDate(m_year, m_month, day);
    return 1;
}

void CTmCalendar::DrawItem(const DRAWITEMSTRUCT* item) {
    // Focus and pressed-state changes arrive without this flag and need no drawing, since neither
    // alters the picture.
    if (!(item->itemAction & ODA_DRAWENTIRE)) return;
    const HDC dc = item->hDC;
    const RECT& client = item->rcItem;
    const CDC paint(dc);
    paint.FillSolidRect(client, GetSysColor(COLOR_WINDOW));
    // Transparent text keeps the grey band and the black selection visible behind the characters.
    const int oldMode = paint.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = paint.GetTextColor();
    // A zero width means no layout yet; later paints keep the first one, even for another client
    // size.
    if (m_cellWidth == 0) ComputeLayout(dc, client);

    const RECT band{m_leftMargin, m_topMargin + m_cellHeight, m_leftMargin + kColumns * m_cellWidth,
                    m_topMargin + 2 * m_cellHeight};
    paint.FillSolidRect(band, kLightGrey);
    {
        const CSelection font = AfxSelect(dc, m_normalFont.Get());
        paint.SetTextColor(m_textColour);
        for (int column = 0; column < kColumns; ++column) {
            RECT cell{band.left + column * m_cellWidth, band.top, band.left + (column + 1) * m_cellWidth, band.bottom};
            paint.DrawText(kWeekdayHeaders[column], cell, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        }
    }

    SYSTEMTIME now;
    GetLocalTime(&now);
    const int lead = DayOfWeek(m_year, m_month, 1) - 1;
    const int days = DaysInMonth(m_year, m_month);
    // January takes December's 31 directly, as there is no month 0 to ask for.
    const int daysBefore = m_month == 1 ? 31 : DaysInMonth(m_year, m_month - 1);
    // Rounds up to whole rows: 3 leading cells and 31 days make 34, so 35 cells are drawn.
    const int cells = (lead + days + kColumns - 1) / kColumns * kColumns;
    // The week selection ends on the Sunday that starts the next row, which
    // may lie past the month's last week.
    const int weekRow = (m_day + lead - 1) / kColumns;
    // With 3 leading cells, 31 days and the 30th chosen, the week is row 4 and 36 cells are
    // needed, one more than the month's 35. The extra cell, index 35, shows the 2nd of the next
    // month.
    const int last = m_mode == kWeek ? std::max(cells, (weekRow + 1) * kColumns + 1) : cells;
    for (int index = 0; index < last; ++index) {
        const int day = index - lead + 1;
        const bool inMonth = day >= 1 && day <= days;
        // With 3 leading cells after a 31-day month, index 0 gives day -2 and so the number 29.
        const int number = day < 1 ? day + daysBefore : day > days ? day - days : day;
        const bool today = inMonth && day == now.wDay && m_month == now.wMonth;
        DrawCell(dc, index % kColumns, index / kColumns, number, inMonth, IsSelected(index, lead), today);
    }
    paint.SetTextColor(oldColour);
    paint.SetBkMode(oldMode);
}

void CTmCalendar::CreateFonts() {
    m_normalFont = CreateTimesFont(m_fontSize, FW_NORMAL, FALSE);
    m_todayFont = CreateTimesFont(m_fontSize, FW_BOLD, TRUE);
}

void CTmCalendar::ComputeLayout(HDC dc, const RECT& client) {
    const int width = client.right - client.left, height = client.bottom - client.top;
    MeasureCell(dc);
    // Each pass rebuilds the fonts and measures again, because cell size follows the font. The
    // last pass may start at 6.0, so the smallest size is 5.5; if the grid is still too large
    // there, the margins turn negative.
    while ((width < kColumns * m_cellWidth || height < kRows * m_cellHeight) && m_fontSize >= 6.0) {
        m_fontSize -= 0.5;
        CreateFonts();
        MeasureCell(dc);
    }
    m_leftMargin = client.left + (width - kColumns * m_cellWidth) / 2;
    m_topMargin = client.top + (height - kRows * m_cellHeight) / 2;
}

void CTmCalendar::MeasureCell(HDC dc) {
    const CSelection font = AfxSelect(dc, m_normalFont.Get());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // Three and a half average characters wide: an average of 8 gives 28 pixels.
    m_cellWidth = metrics.tmAveCharWidth * 7 / 2;
    m_cellHeight = metrics.tmAscent + metrics.tmDescent + metrics.tmExternalLeading;
}

void CTmCalendar::Repaint() const {
    if (!m_hWnd) return;
    // No background erase is requested because DrawItem fills the whole client itself, which
    // avoids flicker; UpdateWindow then paints without waiting for the message queue.
    Invalidate(FALSE);
    UpdateWindow();
}

int CTmCalendar::DayAt(POINT point) const {
    const int x = point.x - m_leftMargin, y = point.y - m_topMargin;
    // Must precede the divisions: they truncate towards zero, so a point just left of the grid
    // would otherwise count as column 0.
    if (x < 0 || y < 0) return 0;
    const int column = x / m_cellWidth, row = y / m_cellHeight - kFirstWeekRow;
    if (column >= kColumns || row < 0 || row >= kWeekRows) return 0;
    // Inverse of the numbering in DrawItem: if the 1st has DayOfWeek 4, row 0 column 3 gives 0 + 3
    // + 2 - 4 = 1.
    const int day = row * kColumns + column + 2 - DayOfWeek(m_year, m_month, 1);
    return day >= 1 && day <= DaysInMonth(m_year, m_month) ? day : 0;
}

bool CTmCalendar::IsSelected(int index, int lead) const {
    const int dayIndex = m_day + lead - 1;
    switch (m_mode) {
    case kDay:
        return index == dayIndex;
    case kWeek: {
        // Monday to Saturday of the day's row and the Sunday after them.
        const int rowStart = dayIndex / kColumns * kColumns;
        // With 3 leading cells, the 10th has index 12 and its row starts at 7, so indexes 8 to 14
        // are selected.
        return (index > rowStart && index < rowStart + kColumns) || index == rowStart + kColumns;
    }
    default:
        return index >= lead && index < lead + DaysInMonth(m_year, m_month);
    }
}

void CTmCalendar::DrawCell(HDC dc, int column, int row, int number, bool inMonth, bool selected, bool today) const {
    const CDC paint(dc);
    RECT cell{m_leftMargin + column * m_cellWidth, m_topMargin + (row + kFirstWeekRow) * m_cellHeight,
              m_leftMargin + (column + 1) * m_cellWidth, m_topMargin + (row + kFirstWeekRow + 1) * m_cellHeight};
    COLORREF colour = inMonth ? m_textColour : m_otherMonthColour;
    if (selected) {
        // The fill starts a seventh of a cell in, leaving a gap between neighbouring selected
        // cells; the right-aligned number stays on it.
        paint.FillSolidRect(RECT{cell.left + m_cellWidth / 7, cell.top, cell.right, cell.bottom}, kBlack);
        // Black text would vanish on the black fill; other colours stay, so a neighbouring month's
        // days remain distinguishable in a selected week.
        if (colour == kBlack) colour = kWhite;
    }
    const CSelection font = AfxSelect(dc, today ? m_todayFont.Get() : m_normalFont.Get());
    paint.SetTextColor(colour);
    paint.DrawText(std::to_string(number), cell, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}
