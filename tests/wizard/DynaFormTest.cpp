/*
 * Runs the exported DynaForm of fillwizard.dll on command files and checks what it leaves in them.
 * The first group of tests uses only tags that open no wizard, and covers the way from the markup
 * in [Template Tags] to the [Tags] list, including broken markup and unreadable entries. The last
 * test answers two real wizards in a row, to show that nothing of the first call survives into the
 * second.
 */
#include <gtest/gtest.h>

#include "framework/Handle.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"
#include "tests/wizard/WizardRun.h"

namespace {

class DynaFormTest : public ::testing::Test {
protected:
    // The members load the library and look up the function before SetUp runs, so SetUp only has
    // to stop the test when either failed.
    void SetUp() override {
        ASSERT_TRUE(wizard) << BinPath("fillwizard.dll");
        ASSERT_NE(dynaForm, nullptr);
    }

    // A command file whose [Template Tags] holds these pieces.
    void WriteMarkup(const std::vector<std::string>& pieces) {
        // The pieces become entries 1, 2 and so on. DynaForm joins them with nothing between, so a
        // tag may be split over several: "[[My:", "Pho" and "ne]]" read as My:Phone.
        std::string ini = "[Template]\r\nTemplateFName=c:\\t.xlt\r\n[Template Tags]\r\nNum=" +
                          std::to_string(pieces.size()) + "\r\n";
        for (size_t i = 0; i < pieces.size(); ++i) ini += std::to_string(i + 1) + "=" + pieces[i] + "\r\n";
        WriteFileText(file.Path(), ini);
    }

    std::vector<std::string> TagList() const {
        std::vector<std::string> tags;
        for (int i = 1;; ++i) {
            // The default "\x01" tells a missing entry from an empty one. The list is read up to
            // the first gap and not up to Num, because Num can be 0 while entries were written.
            const std::string text = IniValue(file.Path(), "Tags", std::to_string(i), "\x01");
            if (text == "\x01") break;
            tags.push_back(text);
        }
        return tags;
    }

    int Run() { return dynaForm(nullptr, file.c_str(), ""); }

    const CModule wizard = AfxLoadModule(BinPath("fillwizard.dll"));
    // Declared after wizard, because its initializer needs the loaded module.
    DynaFormFn dynaForm = AfxGetProc<DynaFormFn>(wizard.Get(), "DynaForm");
    CTempFile file;
};

struct MarkupCase {
    std::vector<std::string> pieces;
    std::vector<std::string> tags;
    const char* num;
};

// Tag texts that make hidden tags, so no wizard opens.
TEST_F(DynaFormTest, ConvertsTagMarkupIntoTheTagList) {
    // Blanks and underscores may stand around tags, and an underscore inside a tag becomes a
    // blank. A tag still open at the end is dropped while the count stands. Other broken markup
    // sets the count to 0, though the tags read before it stay listed: "[[DT]] ]" leaves 1=DT and
    // Num=0.
    const MarkupCase cases[] = {
        {{"[[DT]] [[My:Phone]]"}, {"DT", "My:Phone"}, "2"},
        {{"[[DT]][[My:Fax]]"}, {"DT", "My:Fax"}, "2"},
        {{"  [[My:Job_Title]]  "}, {"My:Job Title"}, "1"},
        {{"[[My:A] ]"}, {"My:A"}, "1"},
        {{"[[ My:A]]"}, {"My:A"}, "1"},
        {{"[[My:", "Pho", "ne]] [[D", "T]]"}, {"My:Phone", "DT"}, "2"},
        {{"__[[DT]]_[[My:x]]"}, {"DT", "My:x"}, "2"},
        {{"[[DT]] [[My:Open"}, {"DT"}, "1"},
        {{""}, {}, "0"},
        {{"x[[DT]]"}, {}, "0"},
        {{"[[DT]] [[My:A[B]]"}, {"DT"}, "0"},
        {{"[[DT]] ]"}, {"DT"}, "0"},
        {{"[[]]"}, {}, "0"},
        {{"[x]]"}, {}, "0"},
        {{"[[DT]]]]"}, {"DT"}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.pieces));
        WriteMarkup(c.pieces);
        // Broken markup is no failure of the call: the result is 1 for every case.
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(IniValue(file.Path(), "Tags", "Num"), c.num);
        EXPECT_EQ(TagList(), c.tags);
    }
}

TEST_F(DynaFormTest, AMarkupErrorKeepsTheStaleTagCountAtZero) {
    // Entry 1 is overwritten before the stray text is reached, so My:x replaces a while b stays
    // from the old list. Num=0 keeps that mixture from being used.
    WriteFileText(file.Path(), "[Tags]\r\nNum=3\r\n1=a\r\n2=b\r\n3=c\r\n[Template Tags]\r\nNum=1\r\n1=[[My:x]] oops\r\n");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(IniValue(file.Path(), "Tags", "Num"), "0");
    EXPECT_EQ(IniValue(file.Path(), "Tags", "1"), "My:x");
    EXPECT_EQ(IniValue(file.Path(), "Tags", "2"), "b");
}

TEST_F(DynaFormTest, WithoutMarkupTheTagListIsUsedUnchanged) {
    // Num=0 means no markup, even though an entry 1 exists. The comparison of the whole text shows
    // that the file is not rewritten at all.
    const std::string ini = "[Template Tags]\r\nNum=0\r\n1=[[Name]]\r\n[Tags]\r\nNum=2\r\n1=DT\r\n2=My:Phone\r\n";
    WriteFileText(file.Path(), ini);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(ReadFileText(file.Path()), ini);
}

TEST_F(DynaFormTest, OnlyHiddenTagsShowNothingAndWriteNoAnswers) {
    const CUiRobot robot;
    // The repeated DT and the three user tags are all hidden, so there is no panel to show and no
    // answer to store.
    WriteMarkup({"[[DT]] [[My:Name]] [[My:Company]] [[DT]]"});
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(robot.Seen().empty());
    const std::string after = ReadFileText(file.Path());
    EXPECT_EQ(after.find("[Fill]"), std::string::npos) << after;
    EXPECT_EQ(after.find("[MyRecord]"), std::string::npos) << after;
}

TEST_F(DynaFormTest, AMissingCommandFileGivesOneAndCreatesNothing) {
    const std::string absent = file.Folder() + "\\absent.ini";
    EXPECT_EQ(dynaForm(nullptr, absent.c_str(), ""), 1);
    // Writing a profile value would create a file that does not exist, so its absence shows that
    // nothing was written.
    EXPECT_FALSE(FileExists(absent));
}

TEST_F(DynaFormTest, AnUnreadableTagIsReportedByItsEntryNumberAndLoadingGoesOn) {
    const CUiRobot robot;
    // Entries 2 and 4 cannot be read. The messages name these places in the list, not a running
    // count of errors, and the second message shows that loading went on past the first.
    WriteFileText(file.Path(), "[Tags]\r\nNum=4\r\n1=DT\r\n2=XX,Name,5\r\n3=My:Phone\r\n4=,x\r\n");
    EXPECT_EQ(Run(), 1);
    const auto seen = robot.Seen();
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& box : seen) EXPECT_EQ(box.caption, "fillwizard.DLL");
    EXPECT_EQ(seen[0].ItemText(ui::kMessageBoxTextId), "Error parsing command line 2");
    EXPECT_EQ(seen[1].ItemText(ui::kMessageBoxTextId), "Error parsing command line 4");
}

}  // namespace

namespace {

class DynaFormRunTest : public WizardRunTest {};

TEST_F(DynaFormRunTest, EachCallStartsFromAnEmptyWizard) {
    // The first call shows fields of two panels, a user tag and a recipient
    // field, and the user types into them; the second shows another template.
    WriteTags({"SL,Subject,5", "Name", "ML,Notes,5", "My:Phone"}, "[MyRecord]\r\nName=Ada\r\n");
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  EXPECT_EQ(w.Caption(), "Penwell - Panel 1 of 2");
                  // Name has no number and belongs to panel 4, so it is shown before the fields of
                  // panel 5 although it comes second in the list.
                  w.Type("Name", "Grace Hopper");
                  w.Next();
                  w.Type("Subject", "first call");
                  w.Type("Notes", "kept apart");
                  w.Press(IDOK);
              }),
              1);
    ASSERT_EQ(Fill("SL,Subject,5"), "first call");

    WriteTags({"SL,Other,3"});
    // Without this flag a second call that opened no wizard would skip every check in the script
    // unnoticed.
    bool ran = false;
    EXPECT_EQ(RunWizard([&](Wizard& w) {
                  ran = true;
                  EXPECT_EQ(w.Caption(), "Penwell");  // one panel
                  EXPECT_FALSE(w.Visible(5)) << "no user tag any more";
                  EXPECT_FALSE(w.Visible(6)) << "no recipient field any more";
                  for (const char* label : {"Subject", "Name", "Notes"})
                      EXPECT_EQ(ui::FindItem(w.Window(), label), -1) << label;
                  EXPECT_EQ(w.Text(w.EditFor("Other")), "");
                  w.Type("Other", "second call");
                  w.Press(IDOK);
              }),
              1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(Fill("SL,Other,3"), "second call");
    for (const char* key : {"SL,Subject,5", "Name", "ML,Notes,5"}) EXPECT_EQ(Fill(key), "<none>") << key;
    char sections[256] = {};
    const DWORD length = GetPrivateProfileSectionNamesA(sections, sizeof sections, file.c_str());
    // The section names lie one after another, each with its own terminator, and an empty name
    // ends the list; the step is therefore the length plus one.
    for (const char* name = sections; name < sections + length && *name; name += lstrlenA(name) + 1)
        EXPECT_NE(std::string(name), "ML1") << "no multi-line field in the second call";
}

}  // namespace
