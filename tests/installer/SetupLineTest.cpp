#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>
#include "installer/SetupLine.h"

namespace {

using Fields = std::vector<std::string>;

TEST(SetupLine, SplitsAtEveryCommaAndPadsToTheSectionsCount) {
    const struct {
        const char* line;
        size_t expected;
        Fields fields;
    } cases[] = {
        {"", 2, {}},  // an empty line has no fields, and none are added
        {"", 4, {}},
        {"a", 2, {"a", ""}},
        {"a,b", 2, {"a", "b"}},
        {"a,b,", 2, {"a", "b"}},  // nothing after the last comma: no field
        {"a,,", 2, {"a", ""}},
        {"a,b,c", 2, {"a", "b", "c"}},  // extra fields stay
        {"a,,b", 2, {"a", "", "b"}},
        {",", 2, {"", ""}},
        {",,,", 2, {"", "", ""}},
        {",,,", 4, {"", "", "", ""}},
        {" a , b ", 2, {" a ", " b "}},  // no trimming
        {"\"a,b\"", 2, {"\"a", "b\""}},  // no quoting
        {"$R,HKEY_CLASSES_ROOT", 4, {"$R", "HKEY_CLASSES_ROOT", "", ""}},
        {"x,y", 0, {"x", "y"}},
        {"x,", 0, {"x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\", expected " + std::to_string(c.expected));
        EXPECT_EQ(TmSplitSetupLine(c.line, c.expected), c.fields);
    }
}

// The split measured against what it must keep: the fields joined by commas
// give the line back without its final comma, one field per comma plus the
// text after the last, and padding only with empty fields.
TEST(SetupLine, SeededLinesKeepTheirTextAndCounts) {
    const unsigned seed = 19190;
    std::mt19937 random(seed);
    const std::string alphabet = "ab ,,\\$.";
    for (int round = 0; round < 5000; ++round) {
        std::string line;
        const int length = std::uniform_int_distribution<int>(0, 24)(random);
        for (int i = 0; i < length; ++i)
            line += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        const size_t expected = std::uniform_int_distribution<size_t>(0, 5)(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + ": \"" + line +
                     "\", expected " + std::to_string(expected));

        const Fields fields = TmSplitSetupLine(line, expected);
        if (line.empty()) {
            EXPECT_TRUE(fields.empty());
            continue;
        }
        size_t commas = 0;
        for (char c : line) commas += c == ',';
        const size_t own = commas + (line.back() == ',' ? 0 : 1);
        ASSERT_EQ(fields.size(), std::max(own, expected));
        std::string joined;
        for (size_t i = 0; i < own; ++i) joined += (i ? "," : "") + fields[i];
        EXPECT_EQ(joined, line.back() == ',' ? line.substr(0, line.size() - 1) : line);
        for (size_t i = own; i < fields.size(); ++i) EXPECT_EQ(fields[i], "") << "padding field " << i;
    }
}

}  // namespace
