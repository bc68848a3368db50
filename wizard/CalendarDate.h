#pragma once

// The calendar's date arithmetic, in the Gregorian calendar with integer
// division throughout. Weekdays are 1 = Sunday ... 7 = Saturday.

// The weekday of a date.
int DayOfWeek(int year, int month, int day);
int IsLeapYear(int year);
// 0 for a month outside 1-12.
int DaysInMonth(int year, int month);
// Weeks start on Sunday; the week of 1 January is week 1.
int WeekNumber(int year, int month, int day);
// The day of the month of the Monday of the date's week, Sunday counting as
// the day before Monday: 1 when that Monday is in the next month, a day of
// the previous month (December of the year before for January) when it is
// in the previous one.
int DayOfMonday(int year, int month, int day);
// Whether that Monday lies in the previous month.
bool IsMondayInPreviousMonth(int year, int month, int day);
