// The progress bar through a download, as the progress control's journal
// records each put: bar start at one tenth, progress forward only and
// never to the end, bar finish with its 500 ms, hidden when complete.
#include <gtest/gtest.h>
#include <windows.h>
#include <sstream>
#include <string>
#include <vector>
#include "tests/news/NewsTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using NewsProgress = NewsServerTest;

struct Put {
    DWORD tick;
    std::string what;  // "Value 5000"
};

// The journal's puts of the bar's values and visibility (its places left
// out), in order.
std::vector<Put> ValuePuts(const std::vector<std::string>& journal) {
    std::vector<Put> puts;
    for (const std::string& line : journal) {
        std::istringstream in(line);
        Put put{};
        std::string member, value;
        in >> put.tick >> member >> value;
        if (member == "Value" || member == "Min" || member == "Max" || member == "Visible")
            puts.push_back({put.tick, member + " " + value});
    }
    return puts;
}

std::string Joined(const std::vector<Put>& puts) {
    std::string text;
    for (const Put& put : puts) text += (text.empty() ? "" : " | ") + put.what;
    return text;
}

struct ProgressCase {
    const char* name;
    const char* steps;  // the control's ProgressChange events
    const char* puts;   // what the bar was told, from DownloadBegin on
};

const ProgressCase kCases[] = {
    {"no progress events", "",
     "Min 0 | Max 10000 | Value 1000 | Visible -1 | Value 10000 | Visible 0 | Visible 0"},
    {"no maximum, half way, behind, above one, at the end", "0/0,50/100,25/100,150/100,100/100",
     "Min 0 | Max 10000 | Value 1000 | Visible -1 | Value 5000 | Value 10000 | Visible 0 | Visible 0"},
    {"halves to even, the end never reached", "1/8,5/32,99999/100000",
     "Min 0 | Max 10000 | Value 1000 | Visible -1 | Value 1250 | Value 1562 | Value 10000 | Visible 0 | Visible 0"},
    {"minus one finishes, then the download completes", "30/100,-1/100",
     "Min 0 | Max 10000 | Value 1000 | Visible -1 | Value 3000 | Value 10000 | Visible 0 | Value 10000 | Visible 0 | "
     "Visible 0"},
};

TEST_F(NewsProgress, TheBarFollowsTheProgressTable) {
    ASSERT_TRUE(m_controls.Ok());
    CTempFile page("progress.html");
    WriteFileText(page.Path(), "<html><head><title>Progress</title></head><body>News.</body></html>");
    COleDispatchDriver browser = NewBrowser();
    ASSERT_NE(nullptr, Window());
    for (const ProgressCase& c : kCases) {
        SCOPED_TRACE(c.name);
        m_controls.SetProgressSteps(c.steps);
        m_controls.ClearJournals();
        Browse(browser, std::wstring(page.Path().begin(), page.Path().end()));
        ASSERT_TRUE(WaitForJournal("event NavigateComplete", 20000));
        // NavigateComplete is told to the bar after the journal has it.
        Sleep(300);
        std::vector<Put> puts = ValuePuts(m_controls.ProgressJournal());
        EXPECT_EQ(c.puts, Joined(puts));
        // Each full bar stays 500 ms before it hides.
        for (size_t i = 0; i + 1 < puts.size(); ++i) {
            if (puts[i].what == "Value 10000" && puts[i + 1].what == "Visible 0") {
                EXPECT_GE(puts[i + 1].tick - puts[i].tick, 450u) << i;
            }
        }
    }
}

}  // namespace
