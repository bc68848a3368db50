/*
 * Runs the calendar panel, where a month list, a year box with a spin button and an owner-drawn
 * calendar all work on one date. The calendar object holds that date: OnCommand pushes a change
 * from the list or the box into it with SetDate, and ShowMonth and ShowYear copy its state back
 * into the controls. The mode taken from the tag picks the title, sets the calendar's mode and
 * becomes part of the saved key. SaveAnswer derives its numbers from the calendar, not from the
 * controls' text.
 */
#include "wizard/TagCA.h"

#include <cstdlib>
#include "framework/AsciiCase.h"
#include "framework/Resources.h"
#include "shared/PrivProfile.h"
#include "wizard/CalendarDate.h"
#include "wizard/DlgTemplate.h"
#include "wizard/SplitFields.h"
#include "wizard/resource.h"

namespace {

constexpr int kLeft = 80;
constexpr int kTop = 30;

// Any other mode text, an empty one included, counts as monthly.
int ModeNumber(const std::string& mode) {
    if (AsciiEqualNoCase(mode, "daily")) return CTmCalendar::kDay;
    if (AsciiEqualNoCase(mode, "weekly")) return CTmCalendar::kWeek;
    return CTmCalendar::kMonth;
}

UINT TitleId(const std::string& mode) {
    switch (ModeNumber(mode)) {
    case CTmCalendar::kDay:
        return IDS_CALENDAR_TITLE_DAY;
    case CTmCalendar::kWeek:
        return IDS_CALENDAR_TITLE_WEEK;
    default:
        return IDS_CALENDAR_TITLE_MONTH;
    }
}

}  // namespace

CTagCA::CTagCA(const std::string& tagText) : CTagFullPanel(10) {
    TakeIds(5, 1);  // title, month (the first focus), year, spin, calendar
    m_mode = SplitFields(tagText, 2)[1];
    m_title = AfxLoadStringW(TitleId(m_mode)).substr(0, 255);
}

int CTagCA::CreateControls(CTmDlgTemplate& dlgTemplate) {
    dlgTemplate.AddItem(kLeft, kTop, 120, 8, m_firstId, WS_GROUP, L"STATIC", m_title);
    // The combo box's height of 130 includes its dropped list; closed it is about one line high,
    // which leaves room for the calendar 13 units below. The row adds up from the left: 60 for the
    // list, a gap of 2, 26 for the year box, 8 for the spin button.
    dlgTemplate.AddItem(kLeft, kTop + 13, 60, 130, MonthId(), WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, L"COMBOBOX",
                        L"");
    dlgTemplate.AddItem(kLeft + 62, kTop + 13, 26, 13, YearId(), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, L"EDIT", L"");
    dlgTemplate.AddItem(kLeft + 88, kTop + 13, 8, 13, SpinId(), WS_TABSTOP | BS_OWNERDRAW, L"BUTTON", L"");
    dlgTemplate.AddItem(kLeft, kTop + 26, 100, 120, CalendarId(), WS_TABSTOP | BS_OWNERDRAW, L"BUTTON", L"");
    return 1;
}

void CTagCA::InitControls(HWND dialog) {
    const HWND months = GetDlgItem(dialog, MonthId());
    // The list has no sort style, so an item's index stays its month less one, which OnCommand and
    // ShowMonth count on. The twelve name strings need consecutive ids in calendar order.
    for (int month = 1; month <= 12; ++month) {
        const std::wstring name = AfxLoadStringW(IDS_MONTH_BEFORE_FIRST + month);
        SendMessageW(months, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    ShowMonth(dialog);
    SendDlgItemMessageA(dialog, YearId(), EM_LIMITTEXT, 6, 0);
    m_calendar.SubclassDlgItem(CalendarId(), dialog);
    m_calendar.SetMode(ModeNumber(m_mode));
    ShowYear(dialog);
    m_spin.SetBuddy(GetDlgItem(dialog, YearId()));
    m_spin.SubclassDlgItem(SpinId(), dialog);
}

int CTagCA::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    const HWND control = reinterpret_cast<HWND>(lParam);
    const HWND dialog = control ? GetParent(control) : nullptr;
    if (id == MonthId() && code == CBN_SELCHANGE) {
        const LRESULT selection = SendMessageA(control, CB_GETCURSEL, 0, 0);
        // List items count from 0 and the calendar's months from 1, so item 2 is March.
        m_calendar.SetDate(m_calendar.GetYear(), static_cast<int>(selection) + 1, m_calendar.GetDay());
        SetModified(1);
        ShowMonth(dialog);
    } else if (id == YearId() && code == EN_CHANGE) {
        char text[5] = {};
        GetWindowTextA(control, text, sizeof text);
        m_calendar.SetDate(std::atoi(text), m_calendar.GetMonth(), m_calendar.GetDay());
        SetModified(1);
    } else if (id == YearId() && code == EN_KILLFOCUS) {
        // The box is rewritten when the focus leaves it, not during typing: on the way to 2025 it
        // holds 2, 20 and 202, and putting back the calendar's year at that point would disturb
        // the entry.
        ShowYear(dialog);
    } else if (id == SpinId() && (code == BN_CLICKED || code == BN_DOUBLECLICKED)) {
        // A quick second click arrives as a double click: it steps too.
        const int result = m_spin.OnClicked();
        ShowYear(dialog);
        return result;
    } else if (id == CalendarId() && code == BN_CLICKED) {
        return m_calendar.OnClicked();
    }
    return 1;
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so this does not lead back into OnCommand.
void CTagCA::ShowMonth(HWND dialog) const {
    const HWND months = GetDlgItem(dialog, MonthId());
    if (SendMessageA(months, CB_GETCURSEL, 0, 0) != m_calendar.GetMonth() - 1)
        SendMessageA(months, CB_SETCURSEL, m_calendar.GetMonth() - 1, 0);
}

void CTagCA::ShowYear(HWND dialog) const {
    const std::string year = std::to_string(m_calendar.GetYear());
    char text[8] = {};
    GetDlgItemTextA(dialog, YearId(), text, sizeof text);
    // Setting the text raises EN_CHANGE, which OnCommand takes for an edit, so an equal text is
    // left alone.
    if (year != text) SetDlgItemTextA(dialog, YearId(), year.c_str());
}

void CTagCA::SaveAnswer(CTmPrivProfile& commandFile) {
    commandFile.WriteString("Fill", "CA," + m_mode, "Calendar");
    const int year = m_calendar.GetYear(), month = m_calendar.GetMonth(), day = m_calendar.GetDay();
    // A week whose Monday lies in the previous month is that month's week.
    const bool previous = m_calendar.GetMode() == CTmCalendar::kWeek && IsMondayInPreviousMonth(year, month, day);
    // With Wednesday 1 January 2025 in a weekly calendar, the Monday is 30 December: NMonth
    // becomes 0 while NYear stays 2025.
    const int writtenMonth = previous ? month - 1 : month;
    commandFile.WriteInt("Calendar", "NYear", year);
    commandFile.WriteInt("Calendar", "NMonth", writtenMonth);
    commandFile.WriteInt("Calendar", "NWeek", WeekNumber(year, month, day));
    commandFile.WriteInt("Calendar", "NDayOfWeek", DayOfWeek(year, month, day));
    // January's previous month is December.
    commandFile.WriteInt("Calendar", "NDaysInMonth", writtenMonth == 0 ? 31 : DaysInMonth(year, writtenMonth));
    commandFile.WriteInt("Calendar", "NDayOfMonday", DayOfMonday(year, month, day));
    commandFile.WriteInt("Calendar", "NDayOfFirst", DayOfWeek(year, month, 1));
    commandFile.WriteInt("Calendar", "NDate", day);
}

int CTagCA::GetControlRect(RECT& rect) {
    // 146 reaches the calendar's lower edge, which starts 26 below kTop and is 120 high; GetHeight
    // has to give the same sum.
    rect = RECT{kLeft, kTop, kLeft + 100, kTop + 146};
    return rect.bottom;
}

int CTagCA::GetWidth() { return 100; }

int CTagCA::GetHeight() { return 8 + 120 + 5 + 13; }
