// newsview's own rules, linked from its library: the bar's progress, the
// margins and the layout on resize, twips and pixels, the home address.
#include <gtest/gtest.h>
#include <windows.h>
#include <cmath>
#include "framework/Handle.h"
#include "news/HomeAddress.h"
#include "news/Layout.h"
#include "news/ProgressRule.h"
#include "news/Twips.h"
#include "shared/InstallData.h"
#include "tests/support/RegistrySnapshot.h"

namespace {

struct ProgressCase {
    const char* name;
    long p;
    long m;
    double current;
    bool moves;
    // Read only where moves is true; the 0 in the other rows is a filler. In the moving rows it is
    // p / m times 10000, rounded to a whole number with halves to even: 1/32 gives 312.5 and so
    // 312, 3/32 gives 937.5 and so 938.
    double expected;
};

// The bar's maximum is 10000, as bar start sets it.
const ProgressCase kProgressCases[] = {
    {"no maximum", 50, 0, 1000, false, 0},
    {"negative maximum", 50, -100, 1000, false, 0},
    {"half way", 50, 100, 1000, true, 5000},
    {"behind the bar", 5, 100, 1000, false, 0},
    {"where the bar is", 10, 100, 1000, false, 0},
    {"ratio above one", 150, 100, 1000, false, 0},
    {"the end is never reached by progress", 100, 100, 1000, false, 0},
    {"just before the end", 9999, 10000, 1000, true, 9999},
    {"a half rounds down to even", 1, 32, 0, true, 312},
    {"a half rounds up to even", 3, 32, 0, true, 938},
    {"another half down", 5, 32, 0, true, 1562},
    {"another half up", 7, 32, 0, true, 2188},
    {"below a half", 1, 3, 0, true, 3333},
    {"above a half", 2, 3, 0, true, 6667},
    {"one step forward", 1, 2, 4999, true, 5000},
    {"no step at the same value", 1, 2, 5000, false, 0},
    {"negative progress", -5, 100, 1000, false, 0},
};

TEST(NewsRules, ProgressMovesTheBarOnlyForwardAndNeverToItsEnd) {
    for (const ProgressCase& c : kProgressCases) {
        SCOPED_TRACE(c.name);
        // No row expects -1, so a call that returns true without setting next is caught.
        double next = -1;
        const bool moves = NextProgressValue(c.p, c.m, 10000, c.current, next);
        EXPECT_EQ(c.moves, moves) << c.p << "/" << c.m << " at " << c.current;
        // When the two flags differ the check above has already failed, and comparing the value
        // would only add noise.
        if (c.moves && moves) {
            EXPECT_EQ(c.expected, next) << c.p << "/" << c.m;
        }
    }
}

TEST(NewsRules, ProgressScalesByTheBarsOwnMaximum) {
    double next = 0;
    // The third argument is the bar's maximum: a quarter of 100 is 25, where the table's 10000
    // would give 2500.
    ASSERT_TRUE(NextProgressValue(1, 4, 100, 0, next));
    EXPECT_EQ(25, next);
    // 2.5 goes to the even neighbour.
    ASSERT_TRUE(NextProgressValue(1, 4, 10, 0, next));
    EXPECT_EQ(2, next);
}

// Each gap is the client size less the far edge of the control in the design. With a height of
// 6000.5 the pane, ending at 5415, leaves 585.5, which becomes 586. The progress bar, ending at
// 6135, leaves -134.5, which becomes -134. With a width of 7815.4 the right gap is 120.4, so 120.
TEST(NewsRules, MarginsAreRoundedWholeTwipsHalvesToEven) {
    struct Case {
        double width, height;
        CMargins expected;
    } const cases[] = {
        // Halves up: 585.5, -134.5, 225.5 go to their even neighbours.
        {7815.4, 6000.5, {600, 120, 586, 120, -134, 120, 226}},
        // Halves down: 586.5, -133.5, 226.5.
        {7815.6, 6001.5, {600, 120, 586, 121, -134, 121, 226}},
        // A client area smaller than the design: gaps below zero are kept.
        {7680, 5790, {600, 120, 375, -15, -345, -15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const CMargins m = RecordMargins(c.width, c.height, design::kBrowser, design::kProgress, design::kUrlLabel);
        EXPECT_EQ(c.expected.browserTop, m.browserTop);
        EXPECT_EQ(c.expected.browserLeft, m.browserLeft);
        EXPECT_EQ(c.expected.browserBottomGap, m.browserBottomGap);
        EXPECT_EQ(c.expected.browserRightGap, m.browserRightGap);
        EXPECT_EQ(c.expected.progressBottomGap, m.progressBottomGap);
        EXPECT_EQ(c.expected.progressRightGap, m.progressRightGap);
        EXPECT_EQ(c.expected.labelBottomGap, m.labelBottomGap);
    }
}

TEST(NewsRules, LayoutFollowsTheEdgesOnlyWhileTheResultStaysPositive) {
    // The pane's width is the client width less 120 on each side, its height the client height
    // less 600 above and below: 8000 x 7000 gives 7760 x 5800. The bar's top is the height less
    // 240 and its own 375, so 6385; the label's is the height less 480 and its own 255, so 6265. A
    // result of zero or less leaves the old value: width 200 gives -40 and the pane keeps 7575,
    // and a width of exactly 240 gives 0 and keeps it too.
    const CMargins margins{600, 120, 600, 120, 240, 120, 480};
    struct Case {
        const char* name;
        double width, height;
        CTwipRect browser, progress, label;
    } const cases[] = {
        {"larger", 8000, 7000, {120, 600, 7760, 5800}, {120, 6385, 7760, 375}, {120, 6265, 7335, 255}},
        {"smaller", 3000, 2000, {120, 600, 2760, 800}, {120, 1385, 2760, 375}, {120, 1265, 7335, 255}},
        {"narrower than the margins", 200, 2000, {120, 600, 7575, 800}, {120, 1385, 7575, 375},
         {120, 1265, 7335, 255}},
        {"lower than the margins", 3000, 500, {120, 600, 2760, 4815}, {120, 5760, 2760, 375}, {120, 5520, 7335, 255}},
        {"exactly the margins", 240, 1200, {120, 600, 7575, 4815}, {120, 585, 7575, 375}, {120, 465, 7335, 255}},
        {"nothing left", 0, 0, {120, 600, 7575, 4815}, {120, 5760, 7575, 375}, {120, 5520, 7335, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pane starts somewhere else: its top and left always go back.
        const CTwipRect browser = PlaceBrowser(margins, c.width, c.height, {0, 0, 7575, 4815});
        // Width and top are decided separately. At a height of 500 the top would be -115, so it
        // stays at 5760, while the width still follows to 2760.
        const CTwipRect progress = PlaceProgress(margins, c.width, c.height, design::kProgress);
        // The label takes no client width, so its 7335 is the same in every case and only its top
        // moves.
        const CTwipRect label = PlaceLabel(margins, c.height, design::kUrlLabel);
        for (const auto& [actual, expected, what] :
             {std::tuple<CTwipRect, CTwipRect, const char*>{browser, c.browser, "browser"},
              {progress, c.progress, "progress"},
              {label, c.label, "label"}}) {
            EXPECT_EQ(expected.left, actual.left) << what;
            EXPECT_EQ(expected.top, actual.top) << what;
            EXPECT_EQ(expected.width, actual.width) << what;
            EXPECT_EQ(expected.height, actual.height) << what;
        }
    }
}

// An inch has 1440 twips, so 96 pixels per inch make 15 twips a pixel, and 600 twips are 40
// pixels. The second pair differs by axis to catch a mix-up: 120 across makes 12 twips a pixel,
// 144 down makes 10. All the values divide evenly, so rounding is not covered here.
TEST(NewsRules, TwipsBecomePixelsThroughTheLogicalPixelsPerInch) {
    const CTwips normal(96, 96);
    EXPECT_EQ(40, normal.ToPixelsY(600));
    EXPECT_EQ(505, normal.ToPixelsX(7575));
    EXPECT_EQ(520, normal.ToPixelsX(7800));
    EXPECT_EQ(413, normal.ToPixelsY(6195));
    EXPECT_EQ(600, normal.ToTwipsY(40));
    const CTwips large(120, 144);
    EXPECT_EQ(50, large.ToPixelsX(600));
    EXPECT_EQ(60, large.ToPixelsY(600));
    EXPECT_EQ(480, large.ToTwipsX(40));
    EXPECT_EQ(400, large.ToTwipsY(40));
}

TEST(NewsRules, TheHomeAddressIsTheProductsSettingElseTheMakersSite) {
    const std::string key = "Software\\Tallmark Software\\" + CTmInstallData().GetProductKeyName();
    // Taken before the first write, or it would record the test's own address instead of the
    // machine's.
    const CRegistryValueSnapshot saved(HKEY_LOCAL_MACHINE, key, kHomePageValue);
    // Writing under HKEY_LOCAL_MACHINE needs rights the account may lack, and without the value
    // the next comparison would mean nothing.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, key, kHomePageValue, "C:\\Penwell\\News\\index.html"));
    EXPECT_EQ(L"C:\\Penwell\\News\\index.html", DefaultHomeAddress());
    const CRegKey open = AfxRegOpenKey(HKEY_LOCAL_MACHINE, key, KEY_SET_VALUE);
    ASSERT_TRUE(open);
    // Only the value goes and the key stays, so the second half covers a product key that has no
    // home page in it.
    RegDeleteValueA(open.Get(), kHomePageValue);
    EXPECT_EQ(L"http://www.tallmark.com/", DefaultHomeAddress());
}

}  // namespace
