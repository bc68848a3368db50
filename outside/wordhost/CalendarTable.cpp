/*
 * Turns a date choice into table rows for a day, a week or a month. CalendarRows checks the
 * choice, resolves month 0 to the December before, and hands a day number or a year and month to
 * Day, Week or Month. Dates are stepped as day numbers: DayNumber counts from 1 January of year 1,
 * and FromDayNumber turns a count back into a date with its weekday, so month and year ends need
 * no special handling there.
 */
#include "outside/wordhost/CalendarTable.h"

#include <windows.h>
#include <stdexcept>

namespace {

bool IsLeapYear(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

long DaysInMonth(long year, long month) {
    static const long kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

long DaysBeforeYear(long year) {
    const long y = year - 1;
    return 365 * y + y / 4 - y / 100 + y / 400;
}

// Days since 1 January of year 1 in the proleptic Gregorian calendar, for
// stepping over month and year ends.
long DayNumber(long year, long month, long day) {
    long number = DaysBeforeYear(year) + day - 1;
    for (long m = 1; m < month; ++m) number += DaysInMonth(year, m);
    return number;
}

SYSTEMTIME FromDayNumber(long number) {
    // The average year length gives a guess that can be a year off, which the loops below settle.
    // 1 January 2024 is day 738885: the guess is 2023, and as DaysBeforeYear(2024) is also 738885,
    // the second loop moves on to 2024.
    long year = number * 400 / 146097 + 1;
    while (DaysBeforeYear(year) > number) --year;
    while (DaysBeforeYear(year + 1) <= number) ++year;
    long rest = number - DaysBeforeYear(year);
    long month = 1;
    while (rest >= DaysInMonth(year, month)) rest -= DaysInMonth(year, month++);
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(rest + 1);
    // 1 January of year 1 was a Monday; Sunday is 0.
    time.wDayOfWeek = static_cast<WORD>((number + 1) % 7);
    return time;
}

std::wstring LocaleText(LCTYPE type) {
    wchar_t text[80] = {};
    if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 80))
        throw std::runtime_error("the user's language names no day or month");
    return text;
}

// Sunday 0 ... Saturday 6; the locale counts from Monday.
std::wstring DayName(int weekday, bool full) {
    // Sunday 0 becomes offset 6 and Monday 1 offset 0, as the seven locale constants are
    // consecutive.
    return LocaleText((full ? LOCALE_SDAYNAME1 : LOCALE_SABBREVDAYNAME1) + (weekday + 6) % 7);
}

std::wstring MonthName(int month, bool full) {
    return LocaleText((full ? LOCALE_SMONTHNAME1 : LOCALE_SABBREVMONTHNAME1) + month - 1);
}

// Written out by hand: the platform's date formatting stops before 1601.
std::wstring LongDate(const SYSTEMTIME& time) {
    return DayName(time.wDayOfWeek, true) + L", " + std::to_wstring(time.wDay) + L" " + MonthName(time.wMonth, true) + L" " +
           std::to_wstring(time.wYear);
}

CTableRows Day(const SYSTEMTIME& day) {
    CTableRows rows{{LongDate(day), L""}};
    for (int hour = 8; hour <= 18; ++hour) rows.push_back({std::to_wstring(hour) + L":00", L""});
    return rows;
}

CTableRows Week(long monday) {
    CTableRows rows(3);
    for (long i = 0; i < 7; ++i) {
        // Each day is converted on its own, so a week from 30 December 2024 has 1 January 2025 in
        // its third column.
        const SYSTEMTIME day = FromDayNumber(monday + i);
        rows[0].push_back(DayName(day.wDayOfWeek, false));
        rows[1].push_back(std::to_wstring(day.wDay) + L" " + MonthName(day.wMonth, false));
        rows[2].push_back(L"");
    }
    return rows;
}

CTableRows Month(long year, long month) {
    SYSTEMTIME first = FromDayNumber(DayNumber(year, month, 1));
    CTableRows rows{{MonthName(month, true) + L" " + std::to_wstring(year)}};
    std::vector<std::wstring> names;
    for (int weekday = 0; weekday < 7; ++weekday) names.push_back(DayName(weekday, false));
    rows.push_back(names);
    // Blank cells stand before the 1st: March 2024 starts on a Friday (5), so five blanks precede
    // 1 and 2.
    std::vector<std::wstring> week(first.wDayOfWeek, L"");
    for (long day = 1; day <= DaysInMonth(year, month); ++day) {
        week.push_back(std::to_wstring(day));
        if (week.size() == 7) {
            rows.push_back(week);
            week.clear();
        }
    }
    // A month ending on a Saturday leaves nothing over and gets no further row; otherwise the last
    // week is padded to seven cells.
    if (!week.empty()) {
        week.resize(7);
        rows.push_back(week);
    }
    return rows;
}

bool Equal(const std::wstring& a, const wchar_t* b) { return lstrcmpiW(a.c_str(), b) == 0; }

}  // namespace

CTableRows CalendarRows(const std::wstring& kind, const CCalendarChoice& choice) {
    // The calendar page's own range of years.
    if (choice.year < 1582 || choice.year >= 2100) throw std::invalid_argument("a calendar year outside 1582 to 2099");
    if (choice.month < 0 || choice.month > 12) throw std::invalid_argument("a calendar month outside 0 to 12");
    long year = choice.year, month = choice.month;
    if (month == 0) {
        year -= 1;
        month = 12;
    }
    if (Equal(kind, L"daily")) {
        if (choice.date < 1 || choice.date > DaysInMonth(year, month))
            throw std::invalid_argument("a calendar day outside its month");
        return Day(FromDayNumber(DayNumber(year, month, choice.date)));
    }
    if (Equal(kind, L"weekly")) {
        if (choice.dayOfMonday < 1 || choice.dayOfMonday > DaysInMonth(year, month))
            throw std::invalid_argument("a week's Monday outside its month");
        // Taken as a day of the chosen month at first. For Sunday 31 March 2024 with dayOfMonday
        // 1, 1 + 7 <= 31 holds, so the last day of March plus 1 gives Monday 1 April.
        long monday = DayNumber(year, month, choice.dayOfMonday);
        // A Sunday at the month's end has its Monday on the 1st of the next.
        if (choice.dayOfMonday + 7 <= choice.date) monday = DayNumber(year, month, DaysInMonth(year, month)) + choice.dayOfMonday;
        return Week(monday);
    }
    return Month(year, month);
}
