// Random command files through the fill's answer reader: lists, multi-line
// answers and graphic numbers come out of the entries the file holds, in
// bounded time, whatever "Num" says.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "drivers/excel/FillAnswers.h"
#include "drivers/excel/MultiLineText.h"
#include "tests/support/RandomInput.h"
#include "tests/support/TestFiles.h"

namespace {

std::string Value(CRandomInput& random) {
    switch (random.Below(6)) {
    case 0:
        return std::string(1023 + random.Below(4), 'v');
    case 1:
        return "\\n";
    default:
        return random.Text(10, "ab ,:");
    }
}

std::string GraphicText(CRandomInput& random) {
    static const char* const texts[] = {"GR,", "GR,,,Logo", "gr,,,Lower", "GR,2", "GR,x", "Name", "GR,,,Other"};
    return texts[random.Below(7)];
}

// A numbered section: "Num" as given (or none), some of the keys 1 ... 12,
// and keys that only look numbered.
std::string NumberedSection(CRandomInput& random, const std::string& name, std::string (*value)(CRandomInput&)) {
    std::string ini = "[" + name + "]\r\n";
    if (!random.OneIn(8)) ini += "Num=" + random.Number() + "\r\n";
    for (int i = 1; i <= 12; ++i) {
        if (!random.OneIn(3)) ini += std::to_string(i) + "=" + value(random) + "\r\n";
    }
    static const char* const oddKeys[] = {"0", "01", "-1", "2147483647", "65537", "4294967297", "1x"};
    for (size_t n = random.Below(3); n > 0; --n) ini += std::string(oddKeys[random.Below(7)]) + "=" + value(random) + "\r\n";
    return ini;
}

// What the platform reads of a key, cut where a read cuts.
std::string Read(const std::string& path, const std::string& section, const std::string& key) {
    return IniValue(path, section, key).substr(0, 1024);
}

bool Present(const std::string& path, const std::string& section, int key) {
    return IniValue(path, section, std::to_string(key), "\x01") != "\x01";
}

// The list a section makes: entries up to the last one there (no further
// than a sheet has rows), a missing one before it empty.
std::vector<std::string> ExpectedList(const std::string& path, const std::string& section) {
    const int count = static_cast<int>(GetPrivateProfileIntA(section.c_str(), "Num", 0, path.c_str()));
    int last = 0;
    for (int i = 1; i <= std::min(count, 65536); ++i) {
        if (i <= 12 || i == 65536) {
            if (Present(path, section, i)) last = i;
        }
    }
    std::vector<std::string> values;
    for (int i = 1; i <= last; ++i) values.push_back(Read(path, section, std::to_string(i)));
    return values;
}

TEST(SheetlinkAnswersRandom, RandomListsAndLinesComeFromTheEntriesThere) {
    CRandomInput random(22301);
    CTempFile file;
    for (int round = 0; round < CRandomInput::Cases(120); ++round) {
        SCOPED_TRACE(random.Trace(round));
        const std::string ini = NumberedSection(random, "Items", Value) + NumberedSection(random, "ML1", Value) +
                                "[Fill]\r\nML,Notes=ML1\r\nGR1=one\r\nGR2=two\r\nGR3=three\r\n" +
                                NumberedSection(random, "Tags", GraphicText);
        WriteFileText(file.Path(), ini);
        CFillAnswers answers(file.Path());
        const DWORD start = GetTickCount();

        EXPECT_EQ(answers.ListValues(Parse(random.OneIn(2) ? "Col:Items,i" : "Row:Items")),
                  ExpectedList(file.Path(), "Items"));
        EXPECT_EQ(answers.Answer(Parse("ML,Notes")), JoinMultiLineText(ExpectedList(file.Path(), "ML1")));

        // An unnumbered graphic: its place among the distinct texts of the
        // entries there that the wizard takes for graphics (all but "GR,"
        // and "Name").
        const int count = static_cast<int>(GetPrivateProfileIntA("Tags", "Num", 0, file.c_str()));
        std::vector<std::string> graphics;
        for (int i = 1; i <= std::min(count, 12); ++i) {
            const std::string text = Read(file.Path(), "Tags", std::to_string(i));
            if (Present(file.Path(), "Tags", i) && text != "Name" && text != "GR," &&
                std::find(graphics.begin(), graphics.end(), text) == graphics.end())
                graphics.push_back(text);
        }
        if (count == 2147483647 && Present(file.Path(), "Tags", 2147483647)) {
            const std::string text = Read(file.Path(), "Tags", "2147483647");
            if (text != "Name" && text != "GR," && std::find(graphics.begin(), graphics.end(), text) == graphics.end())
                graphics.push_back(text);
        }
        const auto place = std::find(graphics.begin(), graphics.end(), "GR,,,Logo") - graphics.begin();
        const char* const expected[] = {"one", "two", "three"};
        EXPECT_EQ(answers.Answer(Parse("GR,,,Logo")),
                  place < static_cast<long>(graphics.size()) ? (place < 3 ? expected[place] : "") : "");
        EXPECT_LT(GetTickCount() - start, 3000u);
    }
}

}  // namespace
