/*
 * Checks the calendar's date functions, the CTmCalendar control and the CTagCA tag. The arithmetic
 * is compared, date by date, with a Julian day count worked out here, so that expected values
 * don't come from the code under test. A table of fixed dates then pins both down to known
 * weekdays and weeks. The control is used directly, mostly without a window, and the tag is asked
 * for its title and rectangle with the thread locale set to US English.
 */
#include <gtest/gtest.h>

#include <string>
#include "framework/Handle.h"
#include "framework/Resources.h"
#include "wizard/CalendarDate.h"
#include "wizard/TagCA.h"
#include "wizard/TmCalendar.h"
#include "wizard/resource.h"

namespace {

// An independent day count: the Julian day number of a Gregorian date, and
// back.
int JulianDay(int year, int month, int day) {
    // The year is taken to start in March, so that a leap day falls at its end: a is 1 for January
    // and February, which count as months 10 and 11 of the year before. 1 January 2000 gives a =
    // 1, y = 6799, m = 10 and the day number 2451545.
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

struct Date {
    int year, month, day;
};

Date FromJulianDay(int julian) {
    // Undoes JulianDay by peeling off 400-year cycles of 146097 days, then 4-year cycles of 1461,
    // then March-based months. The m / 10 terms move January and February back into the following
    // calendar year.
    const int a = julian + 32044;
    const int b = (4 * a + 3) / 146097;
    const int c = a - 146097 * b / 4;
    const int d = (4 * c + 3) / 1461;
    const int e = c - 1461 * d / 4;
    const int m = (5 * e + 2) / 153;
    return {100 * b + d - 4800 + m / 10, m + 3 - 12 * (m / 10), e - (153 * m + 2) / 5 + 1};
}

// 1 = Sunday.
int WeekdayOf(int julian) { return (julian + 1) % 7 + 1; }

// Dates before 15 October 1582 are counted by Gregorian rules too, since the range begins on 1
// January of that year.
TEST(CalendarArithmetic, EveryDateFrom1582To2099AgreesWithADayCount) {
    int failures = 0;
    auto check = [&failures](const char* what, int year, int month, int day, int expected, int actual) {
        // Only the first 20 mismatches are printed, but the counter keeps running, so the final
        // check shows the full number.
        if (expected == actual || ++failures > 20) return;
        ADD_FAILURE() << what << " of " << year << "-" << month << "-" << day << ": expected " << expected << ", got "
                      << actual;
    };
    for (int year = 1582; year <= 2099; ++year) {
        const int firstOfYear = JulianDay(year, 1, 1);
        check("IsLeapYear", year, 0, 0, JulianDay(year, 3, 1) - JulianDay(year, 2, 1) == 29, IsLeapYear(year));
        for (int month = 1; month <= 12; ++month) {
            const int first = JulianDay(year, month, 1);
            // December ends where the next year begins, as month 13 is never passed to the day
            // count.
            const int next = month == 12 ? JulianDay(year + 1, 1, 1) : JulianDay(year, month + 1, 1);
            check("DaysInMonth", year, month, 0, next - first, DaysInMonth(year, month));
            for (int julian = first; julian < next; ++julian) {
                const int day = julian - first + 1;
                const int weekday = WeekdayOf(julian);
                check("DayOfWeek", year, month, day, weekday, DayOfWeek(year, month, day));
                const int dayOfYear = julian - firstOfYear + 1;
                // Weeks start on Sunday and week 1 is the one holding 1 January. In 2006, which
                // began on a Sunday, 8 January gives (8 + 1 - 2) / 7 + 1 = 2.
                check("WeekNumber", year, month, day, (dayOfYear + WeekdayOf(firstOfYear) - 2) / 7 + 1,
                      WeekNumber(year, month, day));
                // Sunday's Monday is the next day.
                const int monday = weekday == 1 ? julian + 1 : julian - (weekday - 2);
                // DayOfMonday gives a bare day number, so the next check is needed to tell its
                // month. For Saturday 1 February 2025 the Monday is 27 and the flag is set; for
                // Sunday 31 August it is 1 and the flag is clear.
                check("DayOfMonday", year, month, day, FromJulianDay(monday).day, DayOfMonday(year, month, day));
                check("IsMondayInPreviousMonth", year, month, day, monday < first,
                      IsMondayInPreviousMonth(year, month, day));
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(CalendarArithmetic, NamedCases) {
    const struct {
        const char* what;
        int actual, expected;
    } cases[] = {
        {"10 July 1997 is a Thursday", DayOfWeek(1997, 7, 10), 5},
        {"1 January 2000 is a Saturday", DayOfWeek(2000, 1, 1), 7},
        {"15 October 1582 is a Friday", DayOfWeek(1582, 10, 15), 6},
        {"31 December 2099 is a Thursday", DayOfWeek(2099, 12, 31), 5},
        {"2000 is a leap year", IsLeapYear(2000), 1},
        {"1900 is not", IsLeapYear(1900), 0},
        {"February 1900", DaysInMonth(1900, 2), 28},
        {"February 2000", DaysInMonth(2000, 2), 29},
        {"month 0", DaysInMonth(2000, 0), 0},
        {"month 13", DaysInMonth(2000, 13), 0},
        {"1 January 2006, a Sunday, is week 1", WeekNumber(2006, 1, 1), 1},
        {"7 January 2006 is week 1", WeekNumber(2006, 1, 7), 1},
        {"8 January 2006 is week 2", WeekNumber(2006, 1, 8), 2},
        {"Sunday 31 August 2025: the next month's Monday", DayOfMonday(2025, 8, 31), 1},
        {"Saturday 1 February 2025: Monday 27 January", DayOfMonday(2025, 2, 1), 27},
        {"Wednesday 1 January 2025: Monday 30 December", DayOfMonday(2025, 1, 1), 30},
        {"Sunday 15 June 2025: Monday the 16th", DayOfMonday(2025, 6, 15), 16},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// Every case starts from 15 March 2024, so a refused date must leave exactly that date behind.
// Only February's day is lowered: 31 February 2001 becomes the 28th, while 31 April is refused.
TEST(CalendarDate, SetDateLowersAFebruaryDayThenRefusesWhatIsNoDate) {
    const struct {
        int year, month, day;
        int result;
        Date stored;
    } cases[] = {
        {2000, 2, 29, 1, {2000, 2, 29}}, {1900, 2, 29, 1, {1900, 2, 28}}, {2001, 2, 31, 1, {2001, 2, 28}},
        {1582, 1, 1, 1, {1582, 1, 1}},   {2099, 12, 31, 1, {2099, 12, 31}}, {2100, 1, 1, 0, {2024, 3, 15}},
        {1581, 12, 31, 0, {2024, 3, 15}}, {2024, 4, 31, 0, {2024, 3, 15}}, {2024, 0, 5, 0, {2024, 3, 15}},
        {2024, 13, 1, 0, {2024, 3, 15}}, {2024, 5, 0, 0, {2024, 3, 15}},   {0, 3, 15, 0, {2024, 3, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        CTmCalendar calendar;
        ASSERT_EQ(calendar.SetDate(2024, 3, 15), 1);
        EXPECT_EQ(calendar.SetDate(c.year, c.month, c.day), c.result);
        EXPECT_EQ(calendar.GetYear(), c.stored.year);
        EXPECT_EQ(calendar.GetMonth(), c.stored.month);
        EXPECT_EQ(calendar.GetDay(), c.stored.day);
    }
}

TEST(CalendarDate, StartsOnTodayInMonthModeAndTakesOnlyThreeModes) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    CTmCalendar calendar;
    EXPECT_EQ(calendar.GetYear(), now.wYear);
    EXPECT_EQ(calendar.GetMonth(), now.wMonth);
    EXPECT_EQ(calendar.GetDay(), now.wDay);
    EXPECT_EQ(calendar.GetMode(), CTmCalendar::kMonth);
    for (int mode : {0, 1, 2}) {
        EXPECT_EQ(calendar.SetMode(mode), 1) << mode;
        EXPECT_EQ(calendar.GetMode(), mode);
    }
    EXPECT_EQ(calendar.SetMode(3), 0);
    EXPECT_EQ(calendar.SetMode(-1), 0);
    EXPECT_EQ(calendar.GetMode(), 2);
}

TEST(CalendarDate, AClickBeforeTheFirstPaintSelectsNothing) {
    // The window is never shown, so nothing gets painted. As a borderless popup at 0,0 its client
    // points equal screen points, and OnClicked takes no position, so the cursor is moved instead.
    const CWindowHandle button(CreateWindowExA(0, "BUTTON", "", WS_POPUP | BS_OWNERDRAW, 0, 0, 150, 195, nullptr,
                                               nullptr, GetModuleHandleA(nullptr), nullptr));
    ASSERT_TRUE(button);
    CTmCalendar calendar;
    ASSERT_TRUE(calendar.SubclassWindow(button.Get()));
    ASSERT_EQ(calendar.SetDate(2025, 6, 18), 1);
    for (POINT point : {POINT{5, 5}, POINT{75, 100}, POINT{145, 190}}) {
        SetCursorPos(point.x, point.y);
        calendar.OnClicked();
        EXPECT_EQ(calendar.GetDay(), 18) << point.x << "," << point.y;
    }
    calendar.UnsubclassWindow();
}

TEST(CalendarTag, TitleByModeIgnoringCaseAndTheFixedPanelGeometry) {
    // The titles depend on the thread's language. The loop uses only EXPECT checks, so a failure
    // still reaches the line that restores the locale.
    const LCID saved = GetThreadLocale();
    SetThreadLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT));
    const struct {
        const char* text;
        const wchar_t* title;
    } cases[] = {
        {"CA,daily", L"&Select a Day:"},   {"CA,DAILY", L"&Select a Day:"},   {"CA,Weekly", L"&Select a Week:"},
        {"CA,wEEkLY", L"&Select a Week:"}, {"CA,monthly", L"&Select a Month:"}, {"CA,week", L"&Select a Month:"},
        {"CA", L"&Select a Month:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CTagCA tag(c.text);
        EXPECT_EQ(tag.GetTitle(), c.title);
        EXPECT_EQ(tag.GetPanel(), 10);
        EXPECT_EQ(tag.GetControlCount(), 5);
        EXPECT_EQ(tag.GetWidth(), 100);
        EXPECT_EQ(tag.GetHeight(), 146);
        RECT rect{};
        // The rectangle is the size placed at 80,30: 80 + 100 = 180 and 30 + 146 = 176.
        tag.GetControlRect(rect);
        EXPECT_EQ(rect.left, 80);
        EXPECT_EQ(rect.top, 30);
        EXPECT_EQ(rect.right, 180);
        EXPECT_EQ(rect.bottom, 176);
    }
    SetThreadLocale(saved);
}

}  // namespace
