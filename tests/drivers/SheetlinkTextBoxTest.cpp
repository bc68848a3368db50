// The text box scanner: which tags a box holds, and the text that replaces it.
#include <gtest/gtest.h>
#include <map>
#include "drivers/excel/PictureFit.h"
#include "drivers/excel/TextBoxScanner.h"

namespace {

// Answers from a table, and records what the scanner asked.
class CTableSink : public CTextBoxTagSink {
public:
    // Without a table each tag gets an empty answer, which is how the listing tests run the
    // scanner.
    explicit CTableSink(std::map<std::string, std::string> answers = {}) : m_answers(std::move(answers)) {}

    // The tag is recorded before the lookup, so tags without an answer show up in the list too.
    std::string OnTag(const CExcelTag& tag) override {
        tags.push_back(tag.text);
        const auto found = m_answers.find(tag.text);
        return found == m_answers.end() ? std::string() : found->second;
    }
    void OnParseError(const std::string& boxText) override { errors.push_back(boxText); }

    std::vector<std::string> tags;
    std::vector<std::string> errors;

private:
    std::map<std::string, std::string> m_answers;
};

using Texts = std::vector<std::string>;

// Answers go in where the tags stood, and tags reach the sink from left to right.
TEST(SheetlinkTextBox, TagsGiveWayToTheirAnswers) {
    CTableSink sink({{"Name", "Ann"}, {"City", "Rome"}});
    EXPECT_EQ("To Ann in Rome.", CTextBoxScanner().Scan("To [[Name]] in [[City]].", sink));
    EXPECT_EQ((Texts{"Name", "City"}), sink.tags);
    EXPECT_TRUE(sink.errors.empty());
}

// A line goes with its line feed when its tags all answer empty, but literal text keeps it, as
// "Dear " does. A blank line after literal text goes too ("a\n\nb" gives "a\nb"), while one after
// an answered tag stays.
TEST(SheetlinkTextBox, LinesOfOnlyEmptyAnswersGoWithTheirLineFeeds) {
    const struct {
        const char* text;
        const char* output;
    } cases[] = {
        {"[[Name]]\n[[Empty]]\n[[City]]", "Ann\nRome"},
        {"[[Empty]]\n[[Empty]]\nend", "end"},
        {"\n\nstart", "start"},
        {"a\n\nb", "a\nb"},
        {"[[Name]][[Empty]]\nx", "Annx"},
        {"[[Name]]]x", "Ann]x"},
        {"Dear [[Empty]]\nx", "Dear \nx"},
        {"[[Name]]\n\nb", "Ann\n\nb"},
    };
    for (const auto& c : cases) {
        // A new sink for each case keeps recorded tags from running over into the next.
        CTableSink sink({{"Name", "Ann"}, {"City", "Rome"}});
        EXPECT_EQ(c.output, CTextBoxScanner().Scan(c.text, sink)) << c.text;
    }
}

// The two spaces in the result are those before and after the first tag; the tags themselves leave
// nothing.
TEST(SheetlinkTextBox, ListingGivesTheTagsAndKeepsOnlyLiterals) {
    CTableSink sink;
    EXPECT_EQ("a  b", CTextBoxScanner().Scan("a [[X]] [[Y,1]]b[[X]]", sink));
    EXPECT_EQ((Texts{"X", "Y,1", "X"}), sink.tags);
}

TEST(SheetlinkTextBox, EmptyTagIsFourCharactersLong) {
    CTableSink sink;
    CTextBoxScanner().Scan("[[]]", sink);
    EXPECT_EQ((Texts{"[[]]"}), sink.tags);
}

// The sink is asked for graphic tags as for others, but the paths it returns are not written. The
// line feed after them stays, unlike after a line of empty answers.
TEST(SheetlinkTextBox, GraphicAnswersStayOutOfTheText) {
    CTableSink sink({{"GR,1", "c:\\a.bmp"}, {"My:GraphicLogo", "c:\\logo.bmp"}, {"Name", "Ann"}});
    EXPECT_EQ("\nAnn", CTextBoxScanner().Scan("[[GR,1]][[My:GraphicLogo]]\n[[Name]]", sink));
    EXPECT_EQ((Texts{"GR,1", "My:GraphicLogo", "Name"}), sink.tags);
}

// Scanning stops at the first misplaced bracket and keeps the output so far. One extra bracket
// right after a tag is still text, so "[[Name]]]]" gives "Ann]" and fails only at the fourth. A
// bracket inside a tag, as in "[[Na[me]]", loses that tag as well.
TEST(SheetlinkTextBox, ParseErrorIsReportedOnceAndKeepsWhatCameBefore) {
    const struct {
        const char* text;
        Texts tags;
        const char* output;
    } cases[] = {
        {"[[Name]x [[City]]", {"Name"}, "Ann"},
        {"a ] [[Name]]", {}, "a "},
        {"[[Name]] [x] ]]", {"Name"}, "Ann "},
        {"[[Na[me]] [[City]]", {}, ""},
        {"[[Name]]]]", {"Name"}, "Ann]"},
    };
    for (const auto& c : cases) {
        CTableSink sink({{"Name", "Ann"}, {"City", "Rome"}});
        EXPECT_EQ(c.output, CTextBoxScanner().Scan(c.text, sink)) << c.text;
        EXPECT_EQ(c.tags, sink.tags) << c.text;
        // The comparison with a one-element list checks both the reported text and that there was
        // a single report.
        EXPECT_EQ(Texts{c.text}, sink.errors);
    }
}

// Text that ends inside a tag is no parse error: the open tag is neither listed nor written.
TEST(SheetlinkTextBox, UnfinishedTagAtTheEndIsDroppedSilently) {
    CTableSink sink({{"Name", "Ann"}, {"City", "Rome"}});
    EXPECT_EQ("x Ann ", CTextBoxScanner().Scan("x [[Name]] [[Cit", sink));
    EXPECT_EQ((Texts{"Name"}), sink.tags);
    EXPECT_TRUE(sink.errors.empty());
}

// A picture is scaled by the smaller of the two ratios and is not enlarged. For 400 x 100 the
// ratios are 0.25 and 0.5, so it becomes 100 x 25, and half the spare height puts its top at 20 +
// 12.5 = 32.5. The 50 x 20 picture keeps its size and is only centred.
TEST(SheetlinkPictureFit, ShrinksKeepingProportionsAndCentres) {
    const CPointsRect box{10, 20, 100, 50};
    const struct {
        double width, height;
        CPointsRect placed;
    } cases[] = {
        {100, 50, {10, 20, 100, 50}},
        {200, 100, {10, 20, 100, 50}},
        {50, 20, {35, 35, 50, 20}},
        {400, 100, {10, 32.5, 100, 25}},
        {100, 100, {35, 20, 50, 50}},
    };
    for (const auto& c : cases) {
        const CPointsRect placed = FitPicture(box, c.width, c.height);
        EXPECT_DOUBLE_EQ(c.placed.left, placed.left) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(c.placed.top, placed.top) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(c.placed.width, placed.width) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(c.placed.height, placed.height) << c.width << "x" << c.height;
    }
}

}  // namespace
