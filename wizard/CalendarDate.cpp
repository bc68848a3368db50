/*
 * Derives weekdays, week numbers and the Monday of a week by integer arithmetic; the last two
 * start from DayOfWeek, and DaysInMonth carries them across month ends.
 */
#include "wizard/CalendarDate.h"

namespace {

int DayOfYear(int year, int month, int day) {
    for (int earlier = 1; earlier < month; ++earlier) day += DaysInMonth(year, earlier);
    return day;
}

// The Monday's day counted from the 1st of the date's month; 0 or less lies
// in the previous month.
int MondayOffset(int year, int month, int day) { return day + 2 - DayOfWeek(year, month, day); }

}  // namespace

int DayOfWeek(int year, int month, int day) {
    const int y = month < 3 ? year - 1 : year;
    // 77 is a multiple of 7: it offsets the subtracted century term without changing the weekday.
    // 1 January 2024 sums to 99, and 99 % 7 + 1 = 2, Monday.
    const int sum = ((month < 3 ? 156 : 0) + 13 * month - 27) / 5 + y / 400 + (y % 100) / 4 + day + (y % 100) -
                    2 * (y / 100) + 77;
    return sum % 7 + 1;
}

int IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int WeekNumber(int year, int month, int day) {
    const int a = DayOfYear(year, month, day) + DayOfWeek(year, 1, 1) - 8;
    if (a <= 0) return 1;
    return a / 7 + 1 + (a % 7 != 0 ? 1 : 0);
}

int DayOfMonday(int year, int month, int day) {
    const int monday = MondayOffset(year, month, day);
    if (monday > 0) return monday > DaysInMonth(year, month) ? 1 : monday;
    // 1 May 2024, a Wednesday, has the offset 1 + 2 - 4 = -1; April's 30 days make it the 29th.
    return month == 1 ? monday + DaysInMonth(year - 1, 12) : monday + DaysInMonth(year, month - 1);
}

bool IsMondayInPreviousMonth(int year, int month, int day) { return MondayOffset(year, month, day) <= 0; }
