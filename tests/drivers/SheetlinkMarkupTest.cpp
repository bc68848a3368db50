// The tag markup of spreadsheet templates: kinds, parsing, stripping, splitting.
#include <gtest/gtest.h>
#include "drivers/excel/A1Address.h"
#include "drivers/excel/ConverterTable.h"
#include "drivers/excel/ExcelTag.h"

namespace {

// One markup text, without its outer brackets, and the kind it must get.
struct KindCase {
    const char* text;
    TagKind kind;
};

// Prefixes count only in exact case and with their separator: "Col:" is a list even without a
// name, but "Col" and "col:Items" are plain. The logo needs the whole text to match, so
// "My:GraphicLogo2" falls through to the user field rule.
TEST(SheetlinkMarkup, ClassifyTakesTheFirstRuleThatHolds) {
    const KindCase cases[] = {
        {"", kTagEmpty},
        {"Col:", kTagColumnList},
        {"Col:Items,i", kTagColumnList},
        {"Row:", kTagRowList},
        {"Row:Items", kTagRowList},
        {"col:Items", kTagPlain},
        {"Col", kTagPlain},
        {"GR,", kTagGraphic},
        {"GR,2", kTagGraphic},
        {"GR1", kTagPlain},
        {"gr,1", kTagPlain},
        {"My:GraphicLogo", kTagUserLogo},
        {"My:GraphicLogo2", kTagUserField},
        {"My:", kTagUserField},
        {"My:Phone", kTagUserField},
        {"my:Phone", kTagPlain},
        {"SL,Company Name", kTagPlain},
        {"ML,Address,3", kTagPlain},
        {"DT", kTagPlain},
        {"[[]]", kTagPlain},
    };
    for (const auto& c : cases) EXPECT_EQ(c.kind, Classify(c.text)) << c.text;
}

// The options leave out the first piece after the prefix, which for a list is its name.
struct ParseCase {
    const char* text;
    const char* prefix;
    std::vector<std::string> options;
};

// The prefix comes off first and the rest is split at commas. "Row:Items,x,,y" gives x, an empty
// option and y, while the trailing comma of "Col:Items," adds none. An unknown prefix such as
// "col:" is left empty, yet the options are still split.
TEST(SheetlinkMarkup, ParseSplitsPrefixAndOptions) {
    const ParseCase cases[] = {
        {"Col:Items,i", "Col:", {"i"}},
        {"Row:", "Row:", {}},
        {"Row:Items,x,,y", "Row:", {"x", "", "y"}},
        {"My:Phone", "My:", {}},
        {"col:Items,i", "", {"i"}},
        {"SL,Company Name,30", "", {"Company Name", "30"}},
        {"Company", "", {}},
        {"Col:Items,", "Col:", {}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        const CExcelTag tag = Parse(c.text);
        EXPECT_EQ(c.text, tag.text);
        EXPECT_EQ(c.prefix, tag.prefix) << c.text;
        EXPECT_EQ(c.options, tag.options) << c.text;
    }
}

// Text around the tag or a missing bracket gives an empty result. Two characters come off each
// end, so "[[a]]]" leaves "a]", and the four-character texts "[[]]" and "abcd" come back
// unchanged.
TEST(SheetlinkMarkup, StripKeepsOnlyAWholeTag) {
    const std::pair<const char*, const char*> cases[] = {
        {"[[Name]]", "Name"},     {"[[]]", "[[]]"},        {"abcd", "abcd"}, {"Dear [[Name]]", ""},
        {"[[Name]] is", ""},      {"[[Name]", ""},         {"[[a]]]", "a]"}, {"", ""},
        {"[[Col:Items,i]]", "Col:Items,i"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.second, Strip(c.first)) << c.first;
}

TEST(SheetlinkMarkup, SplitKeepsInnerEmptyPiecesAndDropsATrailingOne) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ((Pieces{"a", "", "b"}), Split("a,,b"));
    EXPECT_EQ((Pieces{"a", "b"}), Split("a,b,"));
    EXPECT_EQ((Pieces{"", "a"}), Split(",a"));
    EXPECT_EQ((Pieces{""}), Split(","));
    EXPECT_EQ(Pieces{}, Split(""));
    // The second argument is a minimum number of pieces. It pads "a" to three, does not cut "a,b"
    // down to one, and adds nothing to an empty text.
    EXPECT_EQ(Pieces{}, Split("", 2));
    EXPECT_EQ((Pieces{"a", "", ""}), Split("a", 3));
    EXPECT_EQ((Pieces{"a", "b"}), Split("a,b", 1));
}

// Without options the answer is false. Otherwise only the first option counts, and anything but a
// lower-case i means insertion, even the empty option in "Row:Items,,i".
TEST(SheetlinkMarkup, InsertOptionHoldsUnlessTheFirstOptionIsExactlyI) {
    const std::pair<const char*, bool> cases[] = {
        {"Col:Items", false}, {"Col:Items,i", false}, {"Col:Items,I", true},  {"Col:Items,ins", true},
        {"Row:Items,x", true}, {"Row:Items,,i", true}, {"Col:Items,i,x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.second, HasInsertOption(Parse(c.first))) << c.first;
}

// An empty name keeps its place: "Col:,i" gives an empty name and does not move i forward.
TEST(SheetlinkMarkup, ListNameIsTheFirstPieceAfterThePrefix) {
    EXPECT_EQ("Items", ListName("Col:Items,i"));
    EXPECT_EQ("Items", ListName("Row:Items"));
    EXPECT_EQ("", ListName("Col:"));
    EXPECT_EQ("", ListName("Col:,i"));
}

// The letters have no zero digit, so Z (26) is followed by AA (27) and ZZ (26 * 26 + 26 = 702) by
// AAA.
TEST(SheetlinkAddress, ColumnLettersCountLikeTheHost) {
    const std::pair<long, const char*> cases[] = {
        {1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {256, "IV"}, {260, "IZ"}, {702, "ZZ"}, {703, "AAA"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.second, ColumnLetters(c.first)) << c.first;
    EXPECT_EQ("IZ7", A1Address(7, 260));
    EXPECT_EQ("A1", A1Address(1, 1));
}

// Only a dot in the last part of the path starts an extension, so "c:\art.bmp\picture" has none
// and gets -1 like an unlisted type.
TEST(SheetlinkConverter, ExtensionsInAnyCaseAndTheRestRefused) {
    const std::pair<const char*, long> cases[] = {
        {"c:\\art\\PICTURE.BMP", 1}, {"c:\\art\\picture.bmp", 1}, {"x.wmf", 2},  {"x.wpg", 3},  {"x.drw", 4},
        {"x.dxf", 5},               {"x.hgl", 6},                {"x.cgm", 7},  {"x.eps", 8},  {"x.Tif", 9},
        {"x.pcx", 10},              {"x.pic", 11},               {"x.plt", 12}, {"x.pct", 13}, {"x.jpg", -1},
        {"c:\\art\\picture", -1},   {"c:\\art.bmp\\picture", -1}, {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.second, ConverterFor(c.first)) << c.first;
}

}  // namespace
