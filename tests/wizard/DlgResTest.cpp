#include <gtest/gtest.h>

#include <typeinfo>
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"
#include "wizard/DlgRes.h"
#include "wizard/TagHidden.h"
#include "wizard/TagList.h"
#include "wizard/TagPT.h"

namespace {

// Entries are numbered from 1 and Num holds their count, so the texts a and b give Num=2, 1=a and
// 2=b.
std::string TagsSection(const std::vector<std::string>& texts) {
    std::string ini = "[Tags]\r\nNum=" + std::to_string(texts.size()) + "\r\n";
    for (size_t i = 0; i < texts.size(); ++i) ini += std::to_string(i + 1) + "=" + texts[i] + "\r\n";
    return ini;
}

class DlgResTest : public ::testing::Test {
protected:
    // Rewrites the same file and loads it into the same res, so a second call in one test shows
    // what a repeated Load does with the earlier tags.
    int LoadTags(const std::vector<std::string>& texts) {
        WriteFileText(file.Path(), TagsSection(texts));
        return res.Load(file.Path(), "");
    }
    CTempFile file;
    CDlgRes res;
};

TEST_F(DlgResTest, PanelsComeInNumberOrderWithoutGaps) {
    // Name and Company carry no number and share panel 4, and ML,Notes without a number lands on
    // panel 5. The indexes 0 to 3 therefore stand for the panels 2, 4, 5 and 7.
    ASSERT_EQ(LoadTags({"SL,Amount,7", "Name", "SL,Ref,2", "ML,Notes", "Company"}), 1);
    ASSERT_EQ(res.GetPanelCount(), 4);
    const int numbers[] = {2, 4, 5, 7};
    const int counts[] = {1, 2, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(res.GetPanel(i).GetNumber(), numbers[i]);
        EXPECT_EQ(res.GetPanel(i).GetTagCount(), counts[i]);
    }
    EXPECT_EQ(res.GetPanel(1).GetTag(0).GetTagText(), "Name");
    EXPECT_EQ(res.GetPanel(1).GetTag(1).GetTagText(), "Company");
    EXPECT_EQ(res.GetTotalTagCount(), 5);
}

TEST_F(DlgResTest, APromptLeadsItsPanel) {
    // The prompt comes last in the file but first in the panel, while the two SL tags keep their
    // order from the file.
    ASSERT_EQ(LoadTags({"SL,First,3", "SL,Second,3", "PT,Please answer,3"}), 1);
    ASSERT_EQ(res.GetPanelCount(), 1);
    const CPanel& panel = res.GetPanel(0);
    ASSERT_EQ(panel.GetTagCount(), 3);
    EXPECT_EQ(typeid(panel.GetTag(0)), typeid(CTagPT));
    EXPECT_EQ(panel.GetTag(1).GetTagText(), "SL,First,3");
    EXPECT_EQ(panel.GetTag(2).GetTagText(), "SL,Second,3");
}

TEST_F(DlgResTest, DuplicateTextsMakeOneTag) {
    // Five texts leave three tags: the panel at index 0 holds both spellings of the name, the one
    // at index 1 a single SL,Total,5.
    ASSERT_EQ(LoadTags({"Name", "SL,Total,5", "Name", "SL,Total,5", "name"}), 1);
    ASSERT_EQ(res.GetPanelCount(), 2);
    EXPECT_EQ(res.GetPanel(0).GetTagCount(), 2);  // "Name" and "name" differ
    EXPECT_EQ(res.GetPanel(1).GetTagCount(), 1);
}

TEST_F(DlgResTest, HiddenTagsKeepTheirOrderAndGetNoPanel) {
    // The second My:Phone is dropped as a duplicate, so four texts give three hidden tags.
    ASSERT_EQ(LoadTags({"My:Phone", "DT", "My:Fax", "My:Phone"}), 1);
    EXPECT_EQ(res.GetPanelCount(), 0);
    EXPECT_EQ(res.GetTotalTagCount(), 0);
    ASSERT_EQ(res.GetHiddenTagCount(), 3);
    EXPECT_EQ(typeid(res.GetHiddenTag(0)), typeid(CTagUser));
    EXPECT_EQ(typeid(res.GetHiddenTag(1)), typeid(CTagDT));
    EXPECT_EQ(typeid(res.GetHiddenTag(2)), typeid(CTagUser));
}

TEST_F(DlgResTest, ATagWithoutAPageIsReportedAndLeftOut) {
    // The robot has to exist before the load, because the load itself puts up the message boxes
    // that are read back below.
    const CUiRobot robot;
    ASSERT_EQ(LoadTags({"PT,No panel given", "SL,Far,13", "SL,Kept,1"}), 1);
    ASSERT_EQ(res.GetPanelCount(), 1);
    EXPECT_EQ(res.GetPanel(0).GetTag(0).GetTagText(), "SL,Kept,1");
    const auto seen = robot.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].ItemText(ui::kMessageBoxTextId), "Error parsing command line 1");
    EXPECT_EQ(seen[1].ItemText(ui::kMessageBoxTextId), "Error parsing command line 2");
}

TEST_F(DlgResTest, EachLoadStartsFromNothing) {
    ASSERT_EQ(LoadTags({"Name", "My:Phone"}), 1);
    ASSERT_EQ(LoadTags({"SL,Other,6"}), 1);
    ASSERT_EQ(res.GetPanelCount(), 1);
    EXPECT_EQ(res.GetPanel(0).GetNumber(), 6);
    EXPECT_EQ(res.GetHiddenTagCount(), 0);
}

TEST_F(DlgResTest, ResetReleasesTheControlIdsOfEveryTag) {
    const int before = CTag::NextControlId();
    ASSERT_EQ(LoadTags({"Name", "Company", "SL,Ref,2"}), 1);
    // Three tags take two ids each, which makes 6; with one given back for each tag, 3 stay used
    // after Reset.
    EXPECT_EQ(CTag::NextControlId(), before + 6);
    res.Reset();
    EXPECT_EQ(res.GetPanelCount(), 0);
    // Each tag steps back by one: ids rise slowly over many runs.
    EXPECT_EQ(CTag::NextControlId(), before + 3);
}

TEST_F(DlgResTest, TheWizardIsSizedByItsLargestPanel) {
    // A row of a single-line field is 18 units high, a multi-line field 44 and a prompt 26. One SL
    // row would need only 30 + 18 + 17 = 65, so the first case shows the lower limit of 71. Only
    // the largest panel counts: three rows on panel 1 and one on panel 2 give 30 + 54 + 17 = 101.
    const struct {
        std::vector<std::string> tags;
        int panels;
        int width;  // 0: wider than the minimum
        int height;
    } cases[] = {
        {{"SL,A,1", "SL,B,2"}, 2, 262, 54 + 17},
        {{"SL,A,1", "SL,B,1", "SL,C,1", "SL,D,2"}, 2, 262, 30 + 3 * 18 + 17},
        {{"ML,A,1", "ML,B,1"}, 1, 0, 30 + 2 * 44 + 17},
        {{"PT,Heading,1", "PT,More,2"}, 2, 272, 30 + 26 + 17},  // 80 + 6 + 6 + 180
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tags[0]);
        ASSERT_EQ(LoadTags(c.tags), 1);
        EXPECT_EQ(res.GetPanelCount(), c.panels);
        if (c.width)
            EXPECT_EQ(res.GetWidth(), c.width);
        else
            EXPECT_GT(res.GetWidth(), 206);  // 80 + 6 + label + 120
        EXPECT_EQ(res.GetHeight(), c.height);
    }
}

TEST_F(DlgResTest, TheTemplateHoldsEveryPanelsControlsAndTheButtons) {
    ASSERT_EQ(LoadTags({"SL,A,1", "PT,Heading,2", "Name", "My:Phone"}), 1);
    EXPECT_EQ(res.GetTemplate(), nullptr);
    res.BuildTemplate();
    const DLGTEMPLATE* dialog = res.GetTemplate();
    ASSERT_NE(dialog, nullptr);
    // The two fields and the prompt bring two controls each, the hidden My:Phone none, and the
    // button row six: 12 in all.
    EXPECT_EQ(dialog->cdit, 3 * 2 + 6);
    EXPECT_EQ(dialog->cx, res.GetWidth() + 6);
    EXPECT_EQ(dialog->cy, res.GetHeight());
    res.Reset();
    EXPECT_EQ(res.GetTemplate(), nullptr);
}

// Counts the file does not bear out cost only what the file holds: each
// of these once read two billion entries, for ever. The first missing entry
// still reads empty and is reported.
TEST_F(DlgResTest, CountsBeyondTheFileReadOnlyTheEntriesThere) {
    const struct {
        const char* name;
        const char* ini;
        std::vector<std::string> panelTags;  // in wizard order
        std::vector<std::string> reports;
        const char* items;  // of the list tag, if any
    } cases[] = {
        {"huge tag count", "[Tags]\r\nNum=2147483647\r\n1=Name\r\n2=SL,Ref,2\r\n", {"SL,Ref,2", "Name"},
         {"Error parsing command line 3"}, nullptr},
        {"huge count, a gap", "[Tags]\r\nNum=2147483647\r\n1=Name\r\n3=SL,Ref,2\r\n",
         {"SL,Ref,2", "Name"}, {"Error parsing command line 2"}, nullptr},
        {"count past the entries", "[Tags]\r\nNum=5\r\n1=Name\r\n2=SL,Ref,2\r\n", {"SL,Ref,2", "Name"},
         {"Error parsing command line 3"}, nullptr},
        {"only the highest entry", "[Tags]\r\nNum=2147483647\r\n2147483647=Name\r\n", {"Name"},
         {"Error parsing command line 1"}, nullptr},
        {"huge piece count", "[Template Tags]\r\nNum=2147483647\r\n1=[[Name]] [[SL,\r\n3=Ref,2]]\r\n",
         {"SL,Ref,2", "Name"}, {}, nullptr},
        {"huge list count", "[Tags]\r\nNum=1\r\n1=Col:Items\r\n[Items]\r\nNum=2147483647\r\n1=a\r\n3=c\r\n",
         {"Col:Items"}, {}, "a\r\n\r\nc"},
        {"list entry past a sheet's rows",
         "[Tags]\r\nNum=1\r\n1=Row:Items\r\n[Items]\r\nNum=2147483647\r\n1=a\r\n2147483647=z\r\n", {"Row:Items"},
         {}, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CUiRobot robot;
        WriteFileText(file.Path(), c.ini);
        const DWORD start = GetTickCount();
        ASSERT_EQ(res.Load(file.Path(), ""), 1);
        EXPECT_LT(GetTickCount() - start, 2000u);
        std::vector<std::string> texts;
        for (int p = 0; p < res.GetPanelCount(); ++p) {
            for (int t = 0; t < res.GetPanel(p).GetTagCount(); ++t) {
                CTag& tag = res.GetPanel(p).GetTag(t);
                texts.push_back(tag.GetTagText());
                if (auto* list = dynamic_cast<CTagList*>(&tag)) {
                    EXPECT_EQ(list->GetValue(), c.items);
                }
            }
        }
        EXPECT_EQ(texts, c.panelTags);
        std::vector<std::string> reports;
        for (const auto& box : robot.Seen()) reports.push_back(box.ItemText(ui::kMessageBoxTextId));
        EXPECT_EQ(reports, c.reports);
    }
}

TEST_F(DlgResTest, AMissingCommandFileFailsAndKeepsWhatWasLoaded) {
    ASSERT_EQ(LoadTags({"Name"}), 1);
    // A failed Load returns 0 before it drops anything, so the tag of the first load is still
    // counted.
    EXPECT_EQ(res.Load(file.Folder() + "\\absent.ini", ""), 0);
    EXPECT_EQ(res.GetTotalTagCount(), 1);
}

}  // namespace
