/*
 * Runs the wizard over tag files holding Col and Row tags and checks the list section it leaves
 * behind. Each test writes the tags, drives the dialog from a callback, then reads the same file
 * again after the run. RunWizard is expected to give 1 after OK and 0 after Cancel.
 */
#include <gtest/gtest.h>

#include "tests/support/TestFiles.h"
#include "tests/wizard/WizardRun.h"

namespace {

class ListTagRun : public WizardRunTest {
protected:
    std::vector<std::string> Section(const std::string& name) const {
        std::vector<std::string> items;
        const int count = std::stoi(IniValue(file.Path(), name, "Num", "-1"));
        for (int i = 1; i <= count; ++i) items.push_back(IniValue(file.Path(), name, std::to_string(i), "<none>"));
        return items;
    }
};

TEST_F(ListTagRun, AColumnAndARowOfOneListAreOneFieldWhoseLinesBecomeItems) {
    WriteTags({"Col:Items,i", "Name", "Row:Items", "col:Items"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  EXPECT_EQ(w.Caption(), "Penwell - Panel 1 of 2");
                  EXPECT_NE(ui::FindItem(w.Window(), "col:Items"), -1);  // other case: a recipient field
                  w.Next();
                  const int edit = w.EditFor("Items");
                  int labels = 0;
                  for (const auto& item : ui::Describe(w.Window()).items) labels += item.text == "Items";
                  EXPECT_EQ(labels, 1);
                  EXPECT_TRUE(w.Visible(edit));
                  // The blank line between the items must survive as an empty item, while the
                  // blank lines at the end are dropped, leaving three items.
                  ui::TypeInto(w.Window(), edit, "Paper, A4\r\n\r\nToner = black\r\n\r\n");
                  w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Section("Items"), (std::vector<std::string>{"Paper, A4", "", "Toner = black"}));
    EXPECT_EQ(IniValue(file.Path(), "Fill", "Col:Items,i", "<none>"), "<none>");
}

TEST_F(ListTagRun, AListTheMainProgramSuppliedIsShownAndRewritten) {
    // Entry 4 lies beyond Num=3, so the field must not show it, yet the rewrite must still remove
    // it.
    WriteTags({"Row:Parts"}, "[Parts]\r\nNum=3\r\n1=Bolt\r\n2=Nut\r\n3=Washer\r\n4=stale\r\n");
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  const int edit = w.EditFor("Parts");
                  EXPECT_EQ(w.Text(edit), "Bolt\r\nNut\r\nWasher");
                  ui::TypeInto(w.Window(), edit, "Bolt\r\nSpring");
                  w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Section("Parts"), (std::vector<std::string>{"Bolt", "Spring"}));
    EXPECT_EQ(IniValue(file.Path(), "Parts", "3", "<none>"), "<none>");
    EXPECT_EQ(IniValue(file.Path(), "Parts", "4", "<none>"), "<none>");
}

TEST_F(ListTagRun, CancelLeavesTheListAsItWas) {
    WriteTags({"Col:Items"}, "[Items]\r\nNum=1\r\n1=Kept\r\n");
    // Comparing the whole file also catches changes outside the list section.
    const std::string before = ReadFileText(file.Path());
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  ui::TypeInto(w.Window(), w.EditFor("Items"), "Dropped");
                  w.Press(IDCANCEL);
              }),
              0);
    EXPECT_EQ(ReadFileText(file.Path()), before);
}

}  // namespace
