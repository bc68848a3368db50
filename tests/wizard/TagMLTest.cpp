/*
 * Saves values through the tag into a temporary profile and reads them back: the Fill entry names
 * a section, whose Num key counts the lines stored under 1, 2 and so on.
 */
#include <gtest/gtest.h>

#include "shared/PrivProfile.h"
#include "tests/support/TestFiles.h"
#include "wizard/TagML.h"

namespace {

struct LinesCase {
    std::string value;
    std::vector<std::string> lines;
};

TEST(TagML, SavesItsValueAsNumberedLines) {
    // The last word before a line break or the end gets a line of its own, so "one two three"
    // gives "one two" and "three". Longer words are cut at 64 characters: 150 gives 64, 64 and 22.
    const LinesCase cases[] = {
        {"Dear Sir,\r\n\r\nThanks", {"Dear", "Sir,", "\\n", "\\n", "Thanks"}},
        {"", {}},
        {std::string(150, 'w'), {std::string(64, 'w'), std::string(64, 'w'), std::string(22, 'w')}},
        {std::string(64, 'a') + " " + std::string(10, 'b'), {std::string(64, 'a'), std::string(10, 'b')}},
        {"one two three", {"one two", "three"}},
        {"line\r\n", {"line", "\\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CTempFile file;
        CTmPrivProfile profile(file.Path(), 0);
        CTagML tag("ML,Letter,5");
        tag.SetValue(c.value);
        tag.SaveAnswer(profile);
        EXPECT_EQ(IniValue(file.Path(), "Fill", "ML,Letter,5"), "ML1");
        EXPECT_EQ(IniValue(file.Path(), "ML1", "Num"), std::to_string(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(IniValue(file.Path(), "ML1", std::to_string(i + 1)), c.lines[i]);
        }
        // The key after the last line must be absent.
        EXPECT_EQ(IniValue(file.Path(), "ML1", std::to_string(c.lines.size() + 1), "none"), "none");
    }
}

TEST(TagML, FieldsOfOneRunNumberTheirSectionsInOrder) {
    {
        CTagML first("ML,A");
        CTagML second("ML,B");
        EXPECT_EQ(first.GetSectionName(), "ML1");
        EXPECT_EQ(second.GetSectionName(), "ML2");
    }
    EXPECT_EQ(CTagML("ML,C").GetSectionName(), "ML1");
}

}  // namespace
