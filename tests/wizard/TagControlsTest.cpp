/*
 * Checks the two dialog items a tag writes into a template, down to their place, size and exact
 * style. For each case a tag is constructed, given its columns and top row, and made to add its
 * items to a fresh builder; the built block is then read back from memory and compared. Control
 * ids are compared relative to the shared counter, so ids used up by earlier tests don't matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include "tests/wizard/TemplateReader.h"
#include "wizard/DlgTemplate.h"
#include "wizard/TagML.h"
#include "wizard/TagPT.h"
#include "wizard/TagSL.h"

namespace {

struct PlacedItem {
    int idOffset;  // from the first id the tag took
    int x, y, cx, cy;
    DWORD style;
    std::wstring windowClass;
    std::wstring text;
};

struct ControlsCase {
    std::function<std::unique_ptr<CTagCtl>()> make;
    int labelX, controlX, topY;
    std::vector<PlacedItem> items;
};

// Neither style has WS_VISIBLE, and styles are compared exactly, so an item written as visible
// fails.
constexpr DWORD kSingleLine = WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kMultiLine = WS_CHILD | WS_BORDER | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOVSCROLL | ES_MULTILINE;

template <typename Tag>
std::function<std::unique_ptr<CTagCtl>()> Make(const std::string& text) {
    return [text] { return std::make_unique<Tag>(text); };
}

TEST(TagControls, EachTagAddsItsTwoItemsWithoutShowingThem) {
    // The label of an edit box stands 3 units below the top row and ends at the control column:
    // with 80, 150 and 100 it is at y 103 and 150 - 80 = 70 wide.
    const ControlsCase cases[] = {
        {Make<CTagPT>("PT,Read this & that,1"), 80, 126, 30,
         {{0, 80, 33, 180, 16, WS_CHILD | WS_GROUP, L"STATIC", L"Read this && that"},
          {1, 80, 46, 186, 2, WS_CHILD | WS_GROUP | SS_BLACKRECT, L"STATIC", L""}}},
        // A zero column is placed at 6.
        {Make<CTagPT>("PT,Welcome,2"), 0, 0, 0,
         {{0, 6, 3, 180, 16, WS_CHILD | WS_GROUP, L"STATIC", L"Welcome"},
          {1, 6, 16, 140, 2, WS_CHILD | WS_GROUP | SS_BLACKRECT, L"STATIC", L""}}},
        {Make<CTagSL>("SL,Order no.,3"), 80, 150, 100,
         {{0, 80, 103, 70, 8, WS_CHILD | WS_GROUP, L"STATIC", L"Order no."},
          {1, 150, 100, 120, 13, kSingleLine, L"EDIT", L""}}},
        {Make<CTagML>("ML,Notes & remarks"), 80, 126, 30,
         {{0, 80, 33, 46, 8, WS_CHILD | WS_GROUP, L"STATIC", L"Notes && remarks"},
          {1, 126, 30, 120, 39, kMultiLine, L"EDIT", L""}}},
    };
    for (const auto& c : cases) {
        // Read before make runs, because constructing the tag moves the counter on.
        const int first = CTag::NextControlId();
        const auto tag = c.make();
        SCOPED_TRACE(tag->GetTagText());
        tag->SetPosition(c.labelX, c.controlX, c.topY);

        CTmDlgTemplate builder;
        builder.Init(300, 100);
        EXPECT_EQ(tag->CreateControls(builder), 1);
        ASSERT_EQ(builder.Build(), 1);

        const ReadTemplate read = ReadDialogTemplate(builder.GetTemplate());
        ASSERT_FALSE(read.overrun);
        ASSERT_EQ(read.header.cdit, c.items.size());
        ASSERT_EQ(read.items.size(), c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i) {
            const PlacedItem& p = c.items[i];
            ExpectItem(read.items[i], {first + p.idOffset, p.x, p.y, p.cx, p.cy, p.style, p.windowClass, p.text});
        }
    }
}

}  // namespace
