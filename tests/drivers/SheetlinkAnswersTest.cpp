// Where the fill finds each tag's answer in the command file.
#include <gtest/gtest.h>
#include <ctime>
#include "drivers/excel/FillAnswers.h"
#include "drivers/excel/MultiLineText.h"
#include "tests/support/TestFiles.h"

namespace {

// The digits after "GR," end the key, so "GR,2" gives GR2; with no number there, or text that is
// not one, the key falls back to GR1. A "My:" with nothing behind it stays in [Fill] with an empty
// key instead of moving to [MyRecord].
TEST(SheetlinkAnswers, KeyNameAndSectionByKind) {
    struct Case {
        const char* text;
        const char* section;
        const char* key;
    };
    const Case cases[] = {
        {"Company", "Fill", "Company"},
        {"SL,Company Name,30", "Fill", "SL,Company Name,30"},
        {"GR,2", "Fill", "GR2"},
        {"GR,", "Fill", "GR1"},
        {"GR,x", "Fill", "GR1"},
        {"My:Phone", "MyRecord", "Phone"},
        {"My:GraphicLogo", "MyRecord", "GraphicLogo"},
        {"My:", "Fill", ""},
        {"Col:Items,i", "Fill", "Items,i"},
        {"Row:Items", "Fill", "Items"},
        {"", "Fill", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.section, AnswerSection(c.text)) << c.text;
        EXPECT_EQ(c.key, KeyName(c.text, Classify(c.text))) << c.text;
    }
}

// Answer reads a single entry even for a "Col:" tag: "Items,i" is looked up whole as a key of
// [Fill]. The "=empty key" line proves that the empty key of a bare "My:" is really looked up.
TEST(SheetlinkAnswers, AnswersComeFromTheirSections) {
    CTempFile file;
    WriteFileText(file.Path(),
                  "[Fill]\r\nCompany=Acme\r\nGR2=c:\\pic\\a.bmp\r\n=empty key\r\nItems,i=one value\r\n"
                  "[MyRecord]\r\nPhone=555\r\n");
    CFillAnswers answers(file.Path());
    EXPECT_EQ("Acme", answers.Answer(Parse("Company")));
    EXPECT_EQ("c:\\pic\\a.bmp", answers.Answer(Parse("GR,2")));
    EXPECT_EQ("555", answers.Answer(Parse("My:Phone")));
    EXPECT_EQ("empty key", answers.Answer(Parse("My:")));
    EXPECT_EQ("one value", answers.Answer(Parse("Col:Items,i")));
    EXPECT_EQ("", answers.Answer(Parse("Missing")));
}

TEST(SheetlinkAnswers, GraphicsAnswerUnderTheWizardsKey) {
    CTempFile file;
    // The wizard numbers an unnumbered graphic by its place among the
    // distinct graphic tag texts of [Tags].
    WriteFileText(file.Path(),
                  "[Tags]\r\nNum=7\r\n1=Name\r\n2=GR,0,,Logo\r\n3=GR,12\r\n4=GR,0,,Logo\r\n5=gr,,,Lower\r\n"
                  "6=GR,,,Second\r\n7=GR,3x\r\n"
                  "[Fill]\r\nGR0=wrong\r\nGR1=first\r\nGR2=second\r\nGR3=third\r\nGR4=fourth\r\nGR5=fifth\r\n"
                  "GR12=twelfth\r\n");
    // Places among the distinct texts: Logo 1, "GR,12" 2, Lower 3, Second 4, "GR,3x" 5. The
    // repeated Logo takes no new place, while "GR,12" takes one although it answers under its own
    // number. Number 0 counts as unnumbered, so Logo reads GR1 and not GR0.
    CFillAnswers answers(file.Path());
    EXPECT_EQ("first", answers.Answer(Parse("GR,0,,Logo")));
    EXPECT_EQ("twelfth", answers.Answer(Parse("GR,12")));
    EXPECT_EQ("fourth", answers.Answer(Parse("GR,,,Second")));  // after "gr,,,Lower", a graphic to the wizard
    EXPECT_EQ("fifth", answers.Answer(Parse("GR,3x")));          // trailing text: no number
    EXPECT_EQ("", answers.Answer(Parse("GR,,,Not listed")));
    EXPECT_EQ("GR12", KeyName("GR,12", kTagGraphic));
    // A number too large to hold counts as none, so the fallback given as third argument, 4, makes
    // the key.
    EXPECT_EQ("GR4", KeyName("GR,99999999999", kTagGraphic, 4));
}

TEST(SheetlinkAnswers, DateIsTodayAsMonthDayYear) {
    CTempFile file;
    // The entry is there to lose: the answer must come from the clock even when [Fill] has a DT.
    WriteFileText(file.Path(), "[Fill]\r\nDT=not this\r\n");
    CFillAnswers answers(file.Path());
    const time_t now = time(nullptr);
    char expected[16];
    strftime(expected, sizeof expected, "%m/%d/%y", localtime(&now));
    EXPECT_EQ(expected, answers.Answer(Parse("DT")));
    // Three fields of two digits and two slashes make 8, so leading zeros must stay.
    EXPECT_EQ(8u, answers.Answer(Parse("DT")).size());
}

TEST(SheetlinkAnswers, ListValuesInOrderWithMissingOnesEmpty) {
    CTempFile file;
    WriteFileText(file.Path(), "[Items]\r\nNum=3\r\n1=first\r\n3=third\r\n[Other]\r\nNum=1\r\n1=x\r\n");
    CFillAnswers answers(file.Path());
    // The ",i" is not part of the section name, so [Items] is read. The absent entry 2 becomes an
    // empty string, which keeps "third" in third place.
    EXPECT_EQ((std::vector<std::string>{"first", "", "third"}), answers.ListValues(Parse("Col:Items,i")));
    EXPECT_EQ((std::vector<std::string>{"x"}), answers.ListValues(Parse("Row:Other")));
    EXPECT_TRUE(answers.ListValues(Parse("Col:Nothing")).empty());
}

// Each of these once read as many entries as "Num" said, two billion of
// them, growing the list until memory ran out.
TEST(SheetlinkAnswers, CountsBeyondTheFileReadOnlyTheEntriesThere) {
    // The list ends at Num or at the last entry within 65536 rows, whichever comes first. Entries
    // 1 and 3 under a huge Num give three values, the middle one empty; entries 1 and 2 under
    // Num=5 give two.
    const struct {
        const char* name;
        const char* items;
        std::vector<std::string> values;
    } cases[] = {
        {"huge count", "Num=2147483647\r\n1=a\r\n3=c\r\n", {"a", "", "c"}},
        {"count past the entries", "Num=5\r\n1=a\r\n2=b\r\n", {"a", "b"}},
        {"only an entry past a sheet's rows", "Num=2147483647\r\n2147483647=z\r\n", {}},
        {"entries past a sheet's rows left out", "Num=70000\r\n1=a\r\n65536=y\r\n65537=z\r\n",
         [] {
             // Entry 65536 is the last one kept, so the expected list has that many values, all
             // empty between its two ends.
             std::vector<std::string> values(65536);
             values.front() = "a";
             values.back() = "y";
             return values;
         }()},
        {"negative count", "Num=-3\r\n1=a\r\n", {}},
        {"not a number", "Num=many\r\n1=a\r\n", {}},
    };
    CTempFile file;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ML entry names [Items] as the section of its lines, so the same entries are also
        // read through Answer.
        WriteFileText(file.Path(), std::string("[Items]\r\n") + c.items + "[Fill]\r\nML,Notes=Items\r\n");
        CFillAnswers answers(file.Path());
        const DWORD start = GetTickCount();
        EXPECT_EQ(c.values, answers.ListValues(Parse("Col:Items")));
        EXPECT_EQ(JoinMultiLineText(c.values), answers.Answer(Parse("ML,Notes")));
        // The unsigned difference stays right when the tick counter wraps. The limit of two
        // seconds covers both reads together.
        EXPECT_LT(GetTickCount() - start, 2000u);
    }
    // The graphic numbers too come from the entries there.
    WriteFileText(file.Path(), "[Tags]\r\nNum=2147483647\r\n1=GR,,,A\r\n4=GR,,,B\r\n[Fill]\r\nGR2=second\r\n");
    // B is tag 4 but only the second graphic found, so it reads GR2: the gaps at 2 and 3 take no
    // number.
    CFillAnswers answers(file.Path());
    EXPECT_EQ("second", answers.Answer(Parse("GR,,,B")));
}

TEST(SheetlinkAnswers, MultiLineAnswerIsItsLinesNotTheSectionName) {
    CTempFile file;
    WriteFileText(file.Path(),
                  "[Fill]\r\nML,Address,3=ML1\r\nML,Empty=ML2\r\n"
                  "[ML1]\r\nNum=5\r\n1=Dear\r\n2=Sir,\r\n3=\\n\r\n4=\\n\r\n5=Thanks\r\n[ML2]\r\nNum=0\r\n");
    // The [Fill] entry holds only the name of the section with the lines. A line break is stored
    // as a line of two characters, a backslash and an n, so entries 3 and 4 give two breaks.
    CFillAnswers answers(file.Path());
    EXPECT_EQ("Dear Sir,\n\nThanks", answers.Answer(Parse("ML,Address,3")));
    EXPECT_EQ("", answers.Answer(Parse("ML,Empty")));
}

TEST(SheetlinkAnswers, MultiLineJoinUndoesTheWizardsCuts) {
    const std::string word64(64, 'w');
    using Lines = std::vector<std::string>;
    // Ordinary lines join with one space; a break line gets no space on either side.
    EXPECT_EQ("", JoinMultiLineText(Lines{}));
    EXPECT_EQ("a b", JoinMultiLineText(Lines{"a", "b"}));
    EXPECT_EQ("a\nb", JoinMultiLineText(Lines{"a", "\\n", "b"}));
    // A 64-character line without a space is a piece of a longer word, so the next line follows
    // with nothing between.
    EXPECT_EQ(word64 + word64 + "ww", JoinMultiLineText(Lines{word64, word64, "ww"}));
    EXPECT_EQ("one two\n", JoinMultiLineText(Lines{"one", "two", "\\n"}));
    // This line has 30 + 1 + 33 = 64 characters too, but the space inside it shows that it ended
    // at a word, so a space comes before "next".
    EXPECT_EQ(std::string(30, 'a') + " " + std::string(33, 'b') + " next",
              JoinMultiLineText(Lines{std::string(30, 'a') + " " + std::string(33, 'b'), "next"}));
}

}  // namespace
