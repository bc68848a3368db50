#pragma once

#include "wizard/TagCtl.h"
#include "wizard/TmCalendar.h"
#include "wizard/TmSpin.h"

// "CA": the period of a calendar template, on panel 10: a month list, a
// year box with its spin button and a month calendar in which the user
// picks the day, week or month. Writes [Calendar].
class CTagCA : public CTagFullPanel {
public:
    explicit CTagCA(const std::string& tagText);

    int CreateControls(CTmDlgTemplate& dlgTemplate) override;
    void SaveAnswer(CTmPrivProfile& commandFile) override;
    void InitControls(HWND dialog) override;
    int OnCommand(WPARAM wParam, LPARAM lParam) override;
    int GetControlRect(RECT& rect) override;
    int GetWidth() override;
    int GetHeight() override;

    const std::string& GetMode() const { return m_mode; }
    const std::wstring& GetTitle() const { return m_title; }
    int GetFirstId() const { return m_firstId; }
    const CTmCalendar& GetCalendar() const { return m_calendar; }

private:
    int MonthId() const { return m_firstId + 1; }
    int YearId() const { return m_firstId + 2; }
    int SpinId() const { return m_firstId + 3; }
    int CalendarId() const { return m_firstId + 4; }
    // Shows the calendar's month or year again in a control that holds
    // another, after a refused change.
    void ShowMonth(HWND dialog) const;
    void ShowYear(HWND dialog) const;

    std::string m_mode;
    std::wstring m_title;
    CTmCalendar m_calendar;
    CTmSpin m_spin;
};
