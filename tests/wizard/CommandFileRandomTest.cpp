// Random command files through the wizard's loading: whatever "Num" says
// (huge, negative, not a number) and whichever keys are missing, loading
// returns soon, makes tags only from entries the file holds, and leaves the
// file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>
#include "tests/support/RandomInput.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"
#include "wizard/DlgRes.h"
#include "wizard/TagList.h"

namespace {

// Tag texts of every kind, a few the factory refuses, and values at and
// past the length a read keeps.
std::string EntryText(CRandomInput& random) {
    static const char* const texts[] = {"DT",        "My:Phone",   "Name",   "Company",  "SL,Subject,5",
                                        "ML,Notes,3", "Col:Items", "Row:Items", "SL,Ref,2", "My:Fax",
                                        "Col:Other,i", "XX,refused"};
    switch (random.Below(8)) {
    case 0:
        return std::string(1023 + random.Below(3), 'n');
    case 1:
        return "SL," + std::string(2000, 'f') + ",4";
    default:
        return texts[random.Below(sizeof texts / sizeof texts[0])];
    }
}

// A numbered section: "Num" as given, some of the keys 1 ... 14 and some
// that only look numbered.
std::string NumberedSection(CRandomInput& random, const std::string& name, const std::string& num,
                            std::string (*value)(CRandomInput&)) {
    std::string ini = "[" + name + "]\r\n";
    if (!random.OneIn(8)) ini += "Num=" + num + "\r\n";
    for (int i = 1; i <= 14; ++i) {
        if (!random.OneIn(3)) ini += std::to_string(i) + "=" + value(random) + "\r\n";
    }
    static const char* const oddKeys[] = {"0", "01", "-1", "+2", "2147483647", "4294967297", " 3", "x"};
    for (size_t n = random.Below(3); n > 0; --n) ini += std::string(oddKeys[random.Below(8)]) + "=" + value(random) + "\r\n";
    return ini;
}

std::string Item(CRandomInput& random) { return random.OneIn(4) ? std::string(1500, 'i') : random.Text(12, "ab "); }

// The count a reader takes from "Num": the platform's own reading of it.
int Count(const std::string& path, const std::string& section) {
    return static_cast<int>(GetPrivateProfileIntA(section.c_str(), "Num", 0, path.c_str()));
}

TEST(CommandFileRandomTest, RandomTagListsLoadOnlyWhatTheFileHolds) {
    CRandomInput random(22201);
    CTempFile file;
    const CUiRobot robot;  // answers the reports of refused entries
    for (int round = 0; round < CRandomInput::Cases(40); ++round) {
        SCOPED_TRACE(random.Trace(round));
        std::string ini = NumberedSection(random, "Tags", random.Number(), EntryText);
        if (random.OneIn(2)) ini += NumberedSection(random, "Items", random.Number(), Item);
        WriteFileText(file.Path(), ini);

        // Every text the entries 1 ... Num read as; a missing one reads empty.
        const int count = Count(file.Path(), "Tags");
        std::set<std::string> texts;
        // A read keeps at most 1024 characters.
        const auto entry = [&](const std::string& key) { return IniValue(file.Path(), "Tags", key).substr(0, 1024); };
        for (int i = 1; i <= std::min(count, 20); ++i) texts.insert(entry(std::to_string(i)));
        if (count > 20) texts.insert("");
        if (count == 2147483647) texts.insert(entry("2147483647"));

        CDlgRes res;
        const DWORD start = GetTickCount();
        ASSERT_EQ(res.Load(file.Path(), ""), 1) << ini;
        EXPECT_LT(GetTickCount() - start, 5000u) << ini;
        int made = res.GetHiddenTagCount();
        for (int p = 0; p < res.GetPanelCount(); ++p) {
            for (int t = 0; t < res.GetPanel(p).GetTagCount(); ++t) {
                CTag& tag = res.GetPanel(p).GetTag(t);
                ++made;
                EXPECT_EQ(texts.count(tag.GetTagText()), 1u) << tag.GetTagText().substr(0, 40);
                if (auto* list = dynamic_cast<CTagList*>(&tag)) {
                    // Its items: the list's entries up to its last, each on a line.
                    const int items = Count(file.Path(), list->GetListName());
                    std::string expected;
                    int last = 0;
                    for (int i = 1; i <= std::min(items, 14); ++i) {
                        if (IniValue(file.Path(), list->GetListName(), std::to_string(i), "\x01") != "\x01") last = i;
                    }
                    // Keys past the rows of a sheet, such as 2147483647, are not read.
                    for (int i = 1; i <= last; ++i)
                        expected += (i > 1 ? "\r\n" : "") + IniValue(file.Path(), list->GetListName(), std::to_string(i)).substr(0, 1024);
                    EXPECT_EQ(list->GetValue(), expected) << list->GetListName();
                }
            }
        }
        EXPECT_LE(made, static_cast<int>(texts.size()));
        EXPECT_EQ(ReadFileText(file.Path()), ini) << "loading writes nothing";
    }
}

}  // namespace
