// The stand-in filters' settings file and call log, as the tests of the
// preview and the open dialog use them.
#include <gtest/gtest.h>

#include "tests/outside/FilterCopy.h"

namespace {

// Checks how the two filters obey their settings and what they log, running the same steps on
// each. Settings are given when the copy is made or changed later through Set, then an export is
// called, and its result, the picture or the log is examined. The two arrays run in parallel: a
// filter's index also picks a picture it can read.
const char* const kFilters[] = {"rasterimport.flt", "metaimport.flt"};
const char* const kPictureOf[] = {"quarters.png", "quarters.wmf"};

TEST(FilterStateTest, TheLogHasALineForEachEvent) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kFilters[i]);
        CFilterCopy filter(kFilters[i]);
        ASSERT_TRUE(filter.Loaded());
        HGLOBAL preference = nullptr;
        EXPECT_EQ(filter.GetFilterInfo(&preference), 2);
        EXPECT_NE(preference, nullptr);  // the caller's to free
        GlobalFree(preference);
        CMetafile picture;
        RECT bounds{};
        const std::string path = FilterFixture(kPictureOf[i]);
        filter.Import(path, picture, bounds);
        EXPECT_TRUE(picture);
        // The last log line is written at unloading, so the module must go before the log is read.
        filter.Unload();
        EXPECT_EQ(filter.Log(), (std::vector<std::string>{"load", "GetFilterInfo", "ImportGr " + path, "unload"}));
    }
}

TEST(FilterStateTest, GetFilterInfoAnswersWhatTheSettingsSayAtEachCall) {
    // 65538 has 2 in its low word, for callers that compare only that.
    const struct {
        const char* setting;
        int answer;
    } cases[] = {{"1", 1}, {"8", 8}, {"65538", 65538}, {"2", 2}, {"0", 0}};
    for (const char* name : kFilters) {
        const CFilterCopy filter(name);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + " FilterInfo=" + c.setting);
            // The setting changes while the module stays loaded, so a value remembered from an
            // earlier call would fail the next case.
            filter.Set("FilterInfo", c.setting);
            EXPECT_EQ(filter.GetFilterInfo(nullptr), c.answer);
        }
    }
}

TEST(FilterStateTest, NoPictureGivesNoMetafileButIsCalled) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kFilters[i]);
        const CFilterCopy filter(kFilters[i], "NoPicture=1\r\n");
        CMetafile picture;
        RECT bounds{};
        EXPECT_NE(filter.Import(FilterFixture(kPictureOf[i]), picture, bounds), 0);
        EXPECT_FALSE(picture);
        EXPECT_EQ(bounds.right, 0);
        EXPECT_EQ(filter.Log().back(), "ImportGr " + FilterFixture(kPictureOf[i]));
        // The same loaded copy must convert again once the setting is cleared.
        filter.Set("NoPicture", "0");
        EXPECT_EQ(filter.Import(FilterFixture(kPictureOf[i]), picture, bounds), 0);
        EXPECT_TRUE(picture);
    }
}

int timerTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++timerTicks; }

TEST(FilterStateTest, PumpMsDeliversTheCallersMessagesWhileItConverts) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kFilters[i]);
        const CFilterCopy filter(kFilters[i], "PumpMs=400\r\n");
        timerTicks = 0;
        // With no window, the ticks reach CountTick only when this thread's messages are
        // dispatched. At 50 ms about eight fit into the 400 ms; three are enough, leaving room for
        // a slow machine.
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, CountTick);
        const DWORD start = GetTickCount();
        CMetafile picture;
        RECT bounds{};
        filter.Import(FilterFixture(kPictureOf[i]), picture, bounds);
        const DWORD elapsed = GetTickCount() - start;
        KillTimer(nullptr, timer);
        // GetTickCount moves in steps of some 10 to 16 ms, hence 380 and not 400.
        EXPECT_GE(elapsed, 380u);
        EXPECT_GE(timerTicks, 3);  // only a pump delivers them
        EXPECT_TRUE(picture);
    }
}

}  // namespace
