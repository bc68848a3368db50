#pragma once

#include <string>
#include <vector>

// What the wizard's calendar page chose, as it writes it.
struct CCalendarChoice {
    long year = 0;
    // 0 for December of the year before (a week whose Monday lies there).
    long month = 0;
    long date = 0;
    long dayOfMonday = 0;
};

using CTableRows = std::vector<std::vector<std::wstring>>;

// The calendar of the kind ("daily", "weekly", anything else a month) as
// table rows: a day's hours, a week from its Monday, a month's weeks from
// Sunday. Names of days and months in the user's language. Throws
// std::invalid_argument for a date the calendar page never writes.
CTableRows CalendarRows(const std::wstring& kind, const CCalendarChoice& choice);
