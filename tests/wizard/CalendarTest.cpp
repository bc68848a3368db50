/*
 * Runs the wizard with a calendar tag and works the panel through clicks, typing and list choices,
 * then checks what was painted and what was saved. A test writes its tags, passes RunWizard a
 * function that drives the open window through a CalendarPanel, and afterwards reads the
 * [Calendar] section or the tag's fill. CalendarPanel reaches the controls by their position after
 * the title, but must measure the cell grid from a screenshot with FindGrid before a cell can be
 * clicked or compared. Expected cells come from a day count made here, not from the wizard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "tests/support/Screenshot.h"
#include "tests/support/UiRobot.h"
#include "tests/wizard/WizardRun.h"

namespace {

constexpr COLORREF kBand = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Our own weekday of the 1st (1 = Sunday), from a day count.
int WeekdayOfFirst(int year, int month) {
    // The usual Julian day formula with the day fixed at 1, in a year that starts in March. June
    // 2025 gives 1, a Sunday, and February 2025 gives 7, a Saturday.
    const int a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
    const int julian = 1 + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return (julian + 1) % 7 + 1;
}

// The calendar panel as the user sees it: its controls found by the title,
// its cells found in its pixels (the light-grey band is the weekday row).
class CalendarPanel {
public:
    // A missing title is only recorded as a failure, because a gtest ASSERT can't be used in a
    // constructor. The test then goes on with -1 as the title's id.
    CalendarPanel(Wizard& wizard, const std::string& title) : m_w(wizard) {
        m_title = ui::FindItem(wizard.Window(), title);
        EXPECT_NE(m_title, -1) << "no title " << title;
    }

    // The month list, year box, spin and calendar must follow the title with consecutive ids, in
    // this order. A control inserted between them would shift every lookup after it.
    int MonthId() const { return m_title + 1; }
    int YearId() const { return m_title + 2; }
    int SpinId() const { return m_title + 3; }
    int CalendarId() const { return m_title + 4; }
    HWND Dialog() const { return m_w.Window(); }

    void PickMonth(int month) { ui::PickComboItem(Dialog(), MonthId(), month - 1); }
    int ShownMonth() const {
        // The list index starts at 0, months at 1. With nothing selected CB_GETCURSEL returns -1,
        // so this gives 0.
        return static_cast<int>(SendMessageA(m_w.Control(MonthId()), CB_GETCURSEL, 0, 0)) + 1;
    }
    std::string ShownYear() const { return m_w.Text(YearId()); }
    void FocusOn(int id) {
        // The dialog itself moves the focus, as it does for the Tab key, so the control being left
        // gets its normal loss of focus. TRUE says that the first parameter is a window handle.
        SendMessageA(Dialog(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_w.Control(id)), TRUE);
    }
    // Types into the year box as the user does: the box has the focus.
    void TypeYear(const std::string& text) {
        FocusOn(YearId());
        ui::TypeInto(Dialog(), YearId(), text);
    }
    void Spin(bool up) {
        RECT client;
        GetClientRect(m_w.Control(SpinId()), &client);
        // A quarter of the height from the top or bottom is the middle of the upper or lower half,
        // well away from the line between them.
        ui::ClickAt(Dialog(), SpinId(), POINT{client.right / 2, up ? client.bottom / 4 : client.bottom * 3 / 4});
    }

    // A second click soon after the first: the button sees a double click.
    void SpinAgainQuickly(bool up) {
        RECT client;
        GetClientRect(m_w.Control(SpinId()), &client);
        POINT point{client.right / 2, up ? client.bottom / 4 : client.bottom * 3 / 4};
        const HWND spin = m_w.Control(SpinId());
        ui::PlaceCursor(spin, point);
        // Windows sends this message in place of the second button-down of a double click. Sending
        // it directly keeps the test independent of the system's double-click time.
        SendMessageA(spin, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    Screenshot Shoot() const { return ShootClient(m_w.Control(CalendarId())); }

    // The cell grid, from the weekday band: rows of mostly band colour.
    bool FindGrid() {
        // The panel may not be painted yet, so the search is repeated for about two seconds before
        // it gives up.
        for (int attempt = 0; attempt < 40; ++attempt) {
            if (FindGridOnce()) return true;
            Sleep(50);
        }
        return false;
    }
    bool FindGridOnce() {
        const Screenshot shot = Shoot();
        int bandTop = -1, bandBottom = -1, left = shot.width, right = -1;
        for (int y = 0; y < shot.height; ++y) {
            int count = 0;
            for (int x = 0; x < shot.width; ++x) count += shot.At(x, y) == kBand;
            // The weekday letters cover part of the band, so a third of the width in band colour
            // is enough for a row to count. Smaller grey patches elsewhere are passed over.
            if (count <= shot.width / 3) continue;
            if (bandTop < 0) bandTop = y;
            bandBottom = y;
            for (int x = 0; x < shot.width; ++x) {
                if (shot.At(x, y) != kBand) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (bandTop < 0) return false;
        // The band is one cell high and seven wide, and the grid starts one row above it. A band
        // over y 20 to 39 and x 5 to 144 gives cells of 20 by 20 and a top of 0. Pixels left over
        // from dividing by 7 are dropped.
        m_cellHeight = bandBottom - bandTop + 1;
        m_cellWidth = (right - left + 1) / 7;
        m_left = left;
        m_top = bandTop - m_cellHeight;
        return m_cellWidth > 0 && m_cellHeight > 0;
    }

    // A painted cell: row 0 at the top, row 1 the weekdays, the weeks below.
    RECT Cell(int column, int row) const {
        // Right and bottom are exclusive, as usual for RECT: they are the first pixels of the
        // neighbouring cells.
        return RECT{m_left + column * m_cellWidth, m_top + row * m_cellHeight, m_left + (column + 1) * m_cellWidth,
                    m_top + (row + 1) * m_cellHeight};
    }
    // The cell of a day of the shown month (the day may lie before or after it).
    RECT DayCell(int year, int month, int day) const {
        // The index counts cells from the Sunday of the first week. 18 June 2025 gives 18 + 1 - 2
        // = 17, which is row 4, column 3. Days past the month's end simply run on. Negative
        // indexes need their own row, since -1 / 7 is 0 in C++ and would land in the first week;
        // the column wraps, so -1 is column 6.
        const int index = day + WeekdayOfFirst(year, month) - 2;
        const int row = (index >= 0 ? index / 7 : -1) + 2, column = (index % 7 + 7) % 7;
        return Cell(column, row);
    }
    void ClickIn(const RECT& cell) {
        ui::ClickAt(Dialog(), CalendarId(), POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    }
    void ClickDay(int year, int month, int day) { ClickIn(DayCell(year, month, day)); }

    // A selected cell: black from one seventh of the cell to its right edge,
    // background before that.
    bool IsBlock(const Screenshot& shot, const RECT& cell) const {
        // The day number is drawn inside the block, so 60 per cent black is enough. The clear
        // pixel at the left edge tells a block from a cell that is black all over.
        int black = 0, total = 0;
        for (int y = cell.top; y < cell.bottom && y < shot.height; ++y) {
            for (int x = cell.left + m_cellWidth / 7; x < cell.right && x < shot.width; ++x) {
                black += shot.At(x, y) == kBlack;
                ++total;
            }
        }
        const bool leftClear = shot.At(cell.left, (cell.top + cell.bottom) / 2) != kBlack;
        return total > 0 && black * 10 >= total * 6 && leftClear;
    }
    // The days of the grid's weeks (rows 2-8, seven columns) that show a block.
    std::vector<RECT> Blocks() const {
        const Screenshot shot = Shoot();
        std::vector<RECT> blocks;
        // Six weeks at most fill rows 2 to 7; row 8 is included to catch a block painted below
        // them. Cells are collected row by row from the left, and ExpectBlocks relies on that
        // order.
        for (int row = 2; row < 9; ++row) {
            for (int column = 0; column < 7; ++column) {
                if (IsBlock(shot, Cell(column, row))) blocks.push_back(Cell(column, row));
            }
        }
        return blocks;
    }

    // From whatever date the calendar holds to this one: January takes any
    // day, and its 1st any year and month.
    void GoTo(int year, int month, int day) {
        // The order matters. January has 31 days, so it is accepted whatever day is held. Its 1st
        // then exists in every year and every month, so neither the typed year nor the picked
        // month can be refused or lower the day. Going straight from the 31st to April would be
        // refused. FindGrid must have succeeded first.
        PickMonth(1);
        ClickDay(std::atoi(ShownYear().c_str()), 1, 1);
        TypeYear(std::to_string(year));
        PickMonth(month);
        ClickDay(year, month, day);
    }

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }

private:
    Wizard& m_w;
    int m_title = -1;
    // Zero until FindGrid succeeds. Describe divides by the cell size, so it must not be called
    // before then.
    int m_left = 0, m_top = 0, m_cellWidth = 0, m_cellHeight = 0;
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const std::vector<RECT>& cells, const CalendarPanel& panel) {
    std::string text;
    for (const RECT& cell : cells) {
        // Turns pixels back into grid positions, so a failure for 18 June 2025 reads (3,4) rather
        // than four coordinates.
        text += "(" + std::to_string((cell.left - panel.Left()) / panel.CellWidth()) + "," +
                std::to_string((cell.top - panel.Top()) / panel.CellHeight()) + ") ";
    }
    return text;
}

// The blocks painted are exactly these cells.
void ExpectBlocks(const CalendarPanel& panel, const std::vector<RECT>& expected) {
    const auto blocks = panel.Blocks();
    bool same = blocks.size() == expected.size();
    // Compared by position, so the expected cells must be listed in reading order. The size check
    // comes first and keeps the index within both lists.
    for (size_t i = 0; same && i < blocks.size(); ++i) same = SameRect(blocks[i], expected[i]);
    EXPECT_TRUE(same) << "expected " << Describe(expected, panel) << "got " << Describe(blocks, panel);
}

class CalendarTest : public WizardRunTest {
protected:
    // [Calendar] as key=value lines joined by "; ".
    std::string CalendarSection() const {
        // Windows returns the entries one after another, each ended by a null, with an extra null
        // at the end. The loop steps over one entry and its null at a time. A missing or empty
        // section gives an empty string, and the order of the keys is kept, so the tests check
        // that too.
        std::vector<char> buffer(4096);
        const DWORD length = GetPrivateProfileSectionA("Calendar", buffer.data(), static_cast<DWORD>(buffer.size()),
                                                       file.c_str());
        std::string text;
        for (const char* entry = buffer.data(); entry < buffer.data() + length && *entry;
             entry += std::strlen(entry) + 1)
            text += (text.empty() ? "" : "; ") + std::string(entry);
        return text;
    }
};


TEST_F(CalendarTest, DayModeSelectsTheClickedCellAndWritesItsDate) {
    WriteTags({"CA,daily"});
    // An ASSERT inside the function leaves only that function, which must therefore return void.
    // The checks after RunWizard still run.
    const int result = RunWizard([](Wizard& w) {
        CalendarPanel panel(w, "&Select a Day:");
        ASSERT_TRUE(panel.FindGrid());
        panel.GoTo(2025, 6, 18);
        EXPECT_EQ(panel.ShownMonth(), 6);
        EXPECT_EQ(panel.ShownYear(), "2025");
        ExpectBlocks(panel, {panel.DayCell(2025, 6, 18)});
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Fill("CA,daily"), "Calendar");
    // NWeek follows from the day count: 18 June is day 169 and 2025 began on a Wednesday, so (169
    // + 4 - 2) / 7 + 1 = 25.
    EXPECT_EQ(CalendarSection(),
              "NYear=2025; NMonth=6; NWeek=25; NDayOfWeek=4; NDaysInMonth=30; NDayOfMonday=16; NDayOfFirst=1; NDate=18");
}

TEST_F(CalendarTest, ClicksOutsideTheMonthsCellsSelectNothing) {
    WriteTags({"CA,Daily"});
    const int result = RunWizard([](Wizard& w) {
        CalendarPanel panel(w, "&Select a Day:");
        ASSERT_TRUE(panel.FindGrid());
        panel.GoTo(2025, 6, 18);
        const struct {
            const char* where;
            RECT cell;
        } misses[] = {
            {"the free top row", panel.Cell(3, 0)},
            {"the weekday row", panel.Cell(3, 1)},
            {"July's 2nd after the month", panel.DayCell(2025, 6, 32)},
            {"the row below the weeks", panel.Cell(0, 8)},
        };
        // The 18th stays selected through all four clicks, so a miss that moved or cleared the
        // selection would show at once.
        for (const auto& miss : misses) {
            SCOPED_TRACE(miss.where);
            panel.ClickIn(miss.cell);
            ExpectBlocks(panel, {panel.DayCell(2025, 6, 18)});
        }
        // Each cell's edges belong to it: the hit test is the painted grid.
        const RECT cell = panel.DayCell(2025, 6, 10);
        ui::ClickAt(w.Window(), panel.CalendarId(), POINT{cell.left, cell.top});
        ExpectBlocks(panel, {cell});
        ui::ClickAt(w.Window(), panel.CalendarId(), POINT{cell.right - 1, cell.bottom - 1});
        ExpectBlocks(panel, {cell});
        // Right and bottom lie one pixel outside the 10th, in the cell diagonally below: one week
        // and one day later, the 18th. That is also the date the saved section must hold.
        ui::ClickAt(w.Window(), panel.CalendarId(), POINT{cell.right, cell.bottom});
        ExpectBlocks(panel, {panel.DayCell(2025, 6, 18)});
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(IniValue(file.Path(), "Calendar", "NDate"), "18");
    EXPECT_EQ(Fill("CA,Daily"), "Calendar");
}

TEST_F(CalendarTest, WeekModeSelectsMondayToTheNextSunday) {
    WriteTags({"CA,WEEKLY"});
    const int result = RunWizard([](Wizard& w) {
        CalendarPanel panel(w, "&Select a Week:");
        ASSERT_TRUE(panel.FindGrid());
        panel.GoTo(2025, 6, 18);
        std::vector<RECT> week;
        // 16 to 21 June fill columns 1 to 6 of row 4, and Sunday the 22nd is column 0 of row 5, so
        // ascending days are already in reading order.
        for (int day = 16; day <= 22; ++day) week.push_back(panel.DayCell(2025, 6, day));
        // Monday to Saturday in the day's row, the Sunday that starts the next.
        ExpectBlocks(panel, week);
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Fill("CA,WEEKLY"), "Calendar");
}

TEST_F(CalendarTest, MonthModeSelectsEveryDayOfTheMonthAndKeepsTheClickedDay) {
    WriteTags({"CA,monthly"});
    const int result = RunWizard([](Wizard& w) {
        CalendarPanel panel(w, "&Select a Month:");
        ASSERT_TRUE(panel.FindGrid());
        panel.GoTo(2025, 2, 10);
        std::vector<RECT> month;
        for (int day = 1; day <= 28; ++day) month.push_back(panel.DayCell(2025, 2, day));
        ExpectBlocks(panel, month);
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Fill("CA,monthly"), "Calendar");
    // All 28 days look alike on the screen, so only NDate=10 and the values derived from it show
    // that the clicked day was kept.
    EXPECT_EQ(CalendarSection(),
              "NYear=2025; NMonth=2; NWeek=7; NDayOfWeek=2; NDaysInMonth=28; NDayOfMonday=10; NDayOfFirst=7; NDate=10");
}

// NMonth and NDaysInMonth go back a month when the Monday does, which makes NMonth 0 for 1 January
// while NYear stays 2025. They don't go forward: 31 August keeps month 8 although its Monday is 1
// September. NDate, NDayOfWeek and NDayOfFirst stay with the clicked date.
TEST_F(CalendarTest, WeekCasesWriteTheMonthOfTheirMonday) {
    const struct {
        const char* what;
        int year, month, day;
        int thenMonth;  // picked in the list afterwards, 0 for none
        const char* section;
    } cases[] = {
        {"Saturday 1st: the week of Monday 27 January", 2025, 2, 1, 0,
         "NYear=2025; NMonth=1; NWeek=5; NDayOfWeek=7; NDaysInMonth=31; NDayOfMonday=27; NDayOfFirst=7; NDate=1"},
        {"a mid-month Sunday: the week of the next day", 2025, 6, 15, 0,
         "NYear=2025; NMonth=6; NWeek=25; NDayOfWeek=1; NDaysInMonth=30; NDayOfMonday=16; NDayOfFirst=1; NDate=15"},
        {"Sunday 31st: the week of the next month's 1st", 2025, 8, 31, 0,
         "NYear=2025; NMonth=8; NWeek=36; NDayOfWeek=1; NDaysInMonth=31; NDayOfMonday=1; NDayOfFirst=6; NDate=31"},
        {"1 January: December's week", 2025, 1, 1, 0,
         "NYear=2025; NMonth=0; NWeek=1; NDayOfWeek=4; NDaysInMonth=31; NDayOfMonday=30; NDayOfFirst=4; NDate=1"},
        {"Saturday 1st, then June: Sunday 1 June's week is June's", 2025, 2, 1, 6,
         "NYear=2025; NMonth=6; NWeek=23; NDayOfWeek=1; NDaysInMonth=30; NDayOfMonday=2; NDayOfFirst=1; NDate=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTags({"CA,weekly"});
        const int result = RunWizard([&c](Wizard& w) {
            CalendarPanel panel(w, "&Select a Week:");
            ASSERT_TRUE(panel.FindGrid());
            panel.GoTo(c.year, c.month, c.day);
            // The day held is the 1st, which every month has, so June is accepted. The step back
            // to January made for 1 February must not carry over into June's values.
            if (c.thenMonth) panel.PickMonth(c.thenMonth);
            w.Press(IDOK);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(CalendarSection(), c.section);
    }
}

TEST_F(CalendarTest, ARefusedMonthShowsTheCalendarsMonthAgainAtOnce) {
    WriteTags({"CA,daily"});
    const int result = RunWizard([](Wizard& w) {
        CalendarPanel panel(w, "&Select a Day:");
        ASSERT_TRUE(panel.FindGrid());
        panel.GoTo(2025, 1, 31);
        // April has to be tried before February. Once February has lowered the day to 28, April
        // would accept it and nothing would be refused.
        panel.PickMonth(4);
        EXPECT_EQ(panel.ShownMonth(), 1) << "30 days in April";
        ExpectBlocks(panel, {panel.DayCell(2025, 1, 31)});
        panel.PickMonth(2);
        EXPECT_EQ(panel.ShownMonth(), 2) << "February lowers the day";
        ExpectBlocks(panel, {panel.DayCell(2025, 2, 28)});
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(IniValue(file.Path(), "Calendar", "NMonth"), "2");
    EXPECT_EQ(IniValue(file.Path(), "Calendar", "NDate"), "28");
}

TEST_F(CalendarTest, ARefusedYearShowsTheCalendarsYearWhenTheBoxLosesTheFocus) {
    WriteTags({"CA,daily"});
    const int result = RunWizard([](Wizard& w) {
        CalendarPanel panel(w, "&Select a Day:");
        ASSERT_TRUE(panel.FindGrid());
        panel.GoTo(2000, 2, 29);
        // The refused entries come first, while the year is still 2000. The accepted ones fit a
        // year taken from the first four characters: 1999x gives 1999 and 200123 gives 2001.
        // Accepting 1999 lowers 29 February to the 28th, and the later years leave it there.
        const struct {
            const char* typed;
            const char* shownWhileTyped;  // the box takes six characters
            const char* shownAfter;
        } cases[] = {
            {"1581", "1581", "2000"},   {"2100", "2100", "2000"},     {"abcd", "abcd", "2000"},
            {"", "", "2000"},           {"-200", "-200", "2000"},     {"20x5", "20x5", "2000"},
            {"1999x", "1999x", "1999"}, {"2001234", "200123", "2001"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            panel.TypeYear(c.typed);
            EXPECT_EQ(panel.ShownYear(), c.shownWhileTyped) << "left alone while typed into";
            // Moving the focus to the month list is what makes the box show the calendar's year
            // again. TypeYear takes the focus back for the next case.
            panel.FocusOn(panel.MonthId());
            EXPECT_EQ(panel.ShownYear(), c.shownAfter);
        }
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(IniValue(file.Path(), "Calendar", "NYear"), "2001");
    EXPECT_EQ(IniValue(file.Path(), "Calendar", "NDate"), "28") << "29 February lowered in 1999";
}

TEST_F(CalendarTest, TheSpinStepsTheYearAndShowsARefusedOneAgainAtOnce) {
    WriteTags({"CA,monthly"});
    const int result = RunWizard([](Wizard& w) {
        CalendarPanel panel(w, "&Select a Month:");
        ASSERT_TRUE(panel.FindGrid());
        panel.GoTo(2098, 3, 9);
        panel.Spin(true);
        EXPECT_EQ(panel.ShownYear(), "2099");
        panel.Spin(true);
        EXPECT_EQ(panel.ShownYear(), "2099") << "2100 refused";
        // The focus stays in the year box here, so the spin has to step from the year just typed.
        panel.TypeYear("1583");
        panel.Spin(false);
        EXPECT_EQ(panel.ShownYear(), "1582");
        panel.Spin(false);
        EXPECT_EQ(panel.ShownYear(), "1582") << "1581 refused";
        // Two steps from 1582 must give 1584. Had the refused 1581 been kept behind the display,
        // they would end at 1583.
        panel.Spin(true);
        panel.Spin(true);
        EXPECT_EQ(panel.ShownYear(), "1584");
        panel.Spin(true);
        panel.SpinAgainQuickly(true);
        EXPECT_EQ(panel.ShownYear(), "1586") << "a quick second click steps too";
        panel.SpinAgainQuickly(false);
        EXPECT_EQ(panel.ShownYear(), "1585");
        // Steps down from 1585, so the saved year must be 1584. March the 9th has to come through
        // all the year changes untouched.
        panel.Spin(false);
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(IniValue(file.Path(), "Calendar", "NYear"), "1584");
    EXPECT_EQ(IniValue(file.Path(), "Calendar", "NMonth"), "3");
    EXPECT_EQ(IniValue(file.Path(), "Calendar", "NDate"), "9");
}

TEST_F(CalendarTest, ThePanelStartsOnTodayWithTheMonthNames) {
    WriteTags({"CA,daily"});
    SYSTEMTIME now;
    GetLocalTime(&now);
    const int result = RunWizard([&now](Wizard& w) {
        CalendarPanel panel(w, "&Select a Day:");
        // Nothing is clicked or moved in this test, so the month, the year, the focus and the
        // saved day are those the panel opens with. The grid isn't needed.
        const auto months = ui::ComboItems(w.Window(), panel.MonthId());
        ASSERT_EQ(months.size(), 12u);
        EXPECT_EQ(months[0], "January");
        EXPECT_EQ(months[11], "December");
        EXPECT_EQ(panel.ShownMonth(), now.wMonth);
        EXPECT_EQ(panel.ShownYear(), std::to_string(now.wYear));
        EXPECT_EQ(w.Focus(), w.Control(panel.MonthId()));
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(IniValue(file.Path(), "Calendar", "NDate"), std::to_string(now.wDay));
}

TEST_F(CalendarTest, TitleAndMonthsInTheInterfaceLanguage) {
    const struct {
        LCID locale;
        const char* title;
        const char* february;
    } cases[] = {
        {kEnglish, "&Select a Week:", "February"},
        {kFrench, "&Choisissez une semaine :", "F\xe9vrier"},
        {kSpanish, "&Seleccione una semana:", "Febrero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Set before the wizard is started, so that the title and the month names are loaded in
        // that language.
        SetThreadLocale(c.locale);
        WriteTags({"CA,Weekly"});
        const int result = RunWizard([&c](Wizard& w) {
            CalendarPanel panel(w, c.title);
            const auto months = ui::ComboItems(w.Window(), panel.MonthId());
            ASSERT_EQ(months.size(), 12u);
            // The names are compared as ANSI text, where the byte E9 is an accented e in the
            // Western European code page.
            EXPECT_EQ(months[1], c.february);
            w.Press(IDOK);
        });
        EXPECT_EQ(result, 1);
        // The section name in the tag's fill stays the same in every language.
        EXPECT_EQ(Fill("CA,Weekly"), "Calendar");
    }
}

}  // namespace
