/*
 * Checks ReadBorderSet, which turns one "[Borders <set>]" section of a profile file into a list of
 * usable borders and a list of the numbers it could not read. The tests write a catalogue to a
 * temporary file, read it back and compare both lists, first with fixed cases and then with 300
 * random catalogues whose expected result is worked out while the text is built. The last test
 * reads the sample catalogue from the source tree and checks its ids against the resources of
 * fillwizard.dll, so it needs that library in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include "framework/Handle.h"
#include "shared/ProfileEscape.h"
#include "tests/support/TestFiles.h"
#include "wizard/BorderCatalogue.h"

namespace {

std::vector<std::string> Names(const BorderSet& set) {
    std::vector<std::string> names;
    for (const auto& border : set.borders) names.push_back(border.name);
    return names;
}

std::string Join(const std::vector<int>& numbers) {
    std::ostringstream out;
    for (int n : numbers) out << n << ' ';
    return out.str();
}

TEST(BorderCatalogue, EntriesAreReadOrReportedByNumber) {
    // Used by the last case as a name too long for the reader's buffer: entry 1 is reported, and
    // entry 2 after it is still read.
    const std::string longName(2000, 'x');
    const struct {
        const char* what;
        std::string set;
        // Values are unescaped before they are split: "Split\2CName,F,65,1000" becomes five fields
        // and is reported, while the unknown escape in "Bad\zzEscape" stays as written. One empty
        // field after the last comma is accepted, an empty field further in is not.
        std::string text;
        std::vector<std::string> names;
        // A run of missing keys counts once, by its first number. With Num=9 and the keys 1, 4, 5
        // and 9, the runs 2-3 and 6-8 give {2, 6}; Num=40 after two keys gives just 3.
        std::vector<int> malformed;
    } cases[] = {
        {"three entries, the second with three fields", "Classic",
         "[Borders Classic]\r\nNum=3\r\n1=A,F,65,1000\r\n2=B,F,65\r\n3=C,F,66,1002\r\n", {"A", "C"}, {2}},
        {"no such set", "Other", "[Borders Classic]\r\nNum=1\r\n1=A,F,65,1000\r\n", {}, {}},
        {"no Num", "Classic", "[Borders Classic]\r\n1=A,F,65,1000\r\n", {}, {}},
        {"Num zero", "Classic", "[Borders Classic]\r\nNum=0\r\n1=A,F,65,1000\r\n", {}, {}},
        {"negative Num", "Classic", "[Borders Classic]\r\nNum=-3\r\n1=A,F,65,1000\r\n", {}, {}},
        {"Num not a number", "Classic", "[Borders Classic]\r\nNum=many\r\n1=A,F,65,1000\r\n", {}, {}},
        {"Num smaller than the keys", "Classic", "[Borders Classic]\r\nNum=1\r\n1=A,F,65,1000\r\n2=B,F,65,1002\r\n",
         {"A"}, {}},
        {"Num past the last key: one report", "Classic",
         "[Borders Classic]\r\nNum=40\r\n1=A,F,65,1000\r\n2=B,F,65,1002\r\n", {"A", "B"}, {3}},
        {"a huge Num", "Classic", "[Borders Classic]\r\nNum=99999999999\r\n1=A,F,65,1000\r\n", {"A"}, {2}},
        {"the largest Num", "Classic", "[Borders Classic]\r\nNum=2147483647\r\n2147483647=A,F,65,1000\r\n", {"A"},
         {1}},
        {"gaps reported by their first number", "Classic",
         "[Borders Classic]\r\nNum=9\r\n1=A,F,65,1000\r\n4=D,F,65,1000\r\n5=E,F,65,1000\r\n9=I,F,65,1000\r\n",
         {"A", "D", "E", "I"}, {2, 6}},
        {"a key with a leading zero is no entry", "Classic", "[Borders Classic]\r\nNum=1\r\n01=A,F,65,1000\r\n", {},
         {1}},
        {"field counts", "Classic",
         "[Borders Classic]\r\nNum=6\r\n1=A\r\n2=B,F,65,1000,x\r\n3=\r\n4=D,F,,65,1000\r\n5=E,F,65,1000,\r\n"
         "6=F,F,65,1000\r\n",
         {"E", "F"}, {1, 2, 3, 4}},
        {"signs and non-decimal numbers", "Classic",
         "[Borders Classic]\r\nNum=8\r\n1=A,F,+65,1000\r\n2=B,F,-65,1000\r\n3=C,F,65,-1000\r\n4=D,F,0x41,1000\r\n"
         "5=E,F,65,1000a\r\n6=G,F, 65,1000\r\n7=H,F,6.5,1000\r\n8=I,F,065,01000\r\n",
         {"I"}, {1, 2, 3, 4, 5, 6, 7}},
        {"overflowing numbers", "Classic",
         "[Borders Classic]\r\nNum=4\r\n1=A,F,4294967361,1000\r\n2=B,F,65,4294968296\r\n3=C,F,2147483648,1000\r\n"
         "4=D,F,2147483647,2147483647\r\n",
         {"D"}, {1, 2, 3}},
        {"sample ids that are no resource ids are listed", "Classic",
         "[Borders Classic]\r\nNum=3\r\n1=A,F,65,0\r\n2=B,F,65,65536\r\n3=C,F,65,65535\r\n", {"A", "B", "C"}, {}},
        {"escapes", "Classic",
         "[Borders Classic]\r\nNum=4\r\n1=Ribbon \\3D Bow,F,65,1000\r\n2=Rope\\3B Knot,F\\5C2,65,1000\r\n"
         "3=Split\\2CName,F,65,1000\r\n4=Bad\\zzEscape,F,65,1000\r\n",
         {"Ribbon = Bow", "Rope; Knot", "Bad\\zzEscape"}, {3}},
        {"an escaped set name", "a=b", "[Borders a\\3Db]\r\nNum=1\r\n1=A,F,65,1000\r\n", {"A"}, {}},
        {"a value longer than the profile buffer", "Classic",
         "[Borders Classic]\r\nNum=2\r\n1=" + longName + ",F,65,1000\r\n2=B,F,65,1000\r\n", {"B"}, {1}},
    };
    CTempFile file("Borders.dat");
    for (const auto& c : cases) {
        WriteFileText(file.Path(), c.text);
        const BorderSet set = ReadBorderSet(file.Path(), c.set);
        EXPECT_EQ(Names(set), c.names) << c.what;
        EXPECT_EQ(set.malformed, c.malformed) << c.what;
    }
}

TEST(BorderCatalogue, EntryFieldsAreKeptAsWritten) {
    CTempFile file("Borders.dat");
    // The escape "\5C" takes two hex digits and no more, so "\5C1" reads as a backslash followed
    // by "1". 2147483647 is the largest start character an int holds.
    WriteFileText(file.Path(), "[Borders Classic]\r\nNum=2\r\n1=Double Rule,Penwell Borders,33,1000\r\n"
                               "2=Rope,Rope Font\\5C1,2147483647,65535\r\n");
    const BorderSet set = ReadBorderSet(file.Path(), "Classic");
    ASSERT_EQ(set.borders.size(), 2u);
    EXPECT_EQ(set.borders[0].name, "Double Rule");
    EXPECT_EQ(set.borders[0].font, "Penwell Borders");
    EXPECT_EQ(set.borders[0].startChar, 33);
    EXPECT_EQ(set.borders[0].sampleId, 1000);
    EXPECT_EQ(set.borders[1].font, "Rope Font\\1");
    EXPECT_EQ(set.borders[1].startChar, 2147483647);
    EXPECT_EQ(set.borders[1].sampleId, 65535);
}

TEST(BorderCatalogue, MissingFileOrInstallationGivesNoBorders) {
    const BorderSet missing = ReadBorderSet("C:\\no\\such\\folder\\Borders.dat", "Classic");
    EXPECT_TRUE(missing.borders.empty());
    EXPECT_TRUE(missing.malformed.empty());
    const BorderSet unnamed = ReadBorderSet("", "Classic");
    EXPECT_TRUE(unnamed.borders.empty());
    EXPECT_TRUE(unnamed.malformed.empty());
}

TEST(BorderCatalogue, SampleIdsAreResourceIdsFromOneTo65535) {
    // ReadBorderSet lists entries whatever their sample id, as the 65536 case above shows, so this
    // range test is a separate step. 2147483648 does not fit an int, hence the long long values.
    for (long long id : {0LL, -1LL, 65536LL, 2147483648LL}) EXPECT_FALSE(IsSampleResourceId(id)) << id;
    for (long long id : {1LL, 1000LL, 65535LL}) EXPECT_TRUE(IsSampleResourceId(id)) << id;
}

// Random catalogues: each entry well formed or broken in one of the ways
// above, keys missing here and there, "Num" short of, at or past the keys.
TEST(BorderCatalogue, RandomCataloguesGiveExactlyTheWellFormedEntries) {
    const unsigned seed = 20261221;
    std::mt19937 random(seed);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    auto number = [&]() { return std::to_string(random() % 70000); };
    // No comma here: it would split the field and change the count the test expects.
    const std::string nameChars = "abcXYZ09 &'=;[]\\-\"";
    auto text = [&]() {
        std::string s(1, "ABCdef"[random() % 6]);  // never starts with a blank
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) s += nameChars[random() % nameChars.size()];
        return s + "x";  // nor ends with one
    };
    // None of these is a plain run of digits that fits an int; 4294967296 is 2 to the 32nd and
    // would wrap to 0 in 32 bits.
    const char* const brokenNumbers[] = {"+65", "-65", "6 5", "0x41", "65a", "", "4294967296", "99999999999"};
    CTempFile file("Borders.dat");
    for (int round = 0; round < 300; ++round) {
        std::string ini = "[Borders Random]\r\n";
        std::vector<std::string> names;
        std::vector<int> malformed;
        const int keys = static_cast<int>(random() % 12);
        // Num lies from two below to two above the last key. With no keys or one it can be
        // negative, for which no entry and no report is expected.
        int count = keys + static_cast<int>(random() % 5) - 2;
        const bool huge = chance(10);
        // The expectation works with 2147483647 while the file gets 99999999999: either way all
        // keys count and one gap follows the last.
        if (huge) count = 2147483647;
        std::string log;
        bool inGap = false;
        for (int i = 1; i <= keys; ++i) {
            const bool counted = i <= count;
            if (chance(15)) {  // no key
                // Only the first number of a gap is expected: with 2 and 3 missing, 2 is noted and
                // 3 finds inGap already set.
                if (counted && !inGap) malformed.push_back(i);
                inGap = true;
                continue;
            }
            inGap = false;
            std::string name = text(), font = text(), startChar = number(), sampleId = number();
            std::string value;
            bool good = true;
            // 0 to 4 each break the entry in one way and 5 to 7 leave it whole, so about three
            // entries in eight are good.
            switch (random() % 8) {
                case 0:
                    value = name + "," + font + "," + startChar;
                    good = false;
                    break;
                case 1:
                    value = name + "," + font + "," + startChar + "," + sampleId + "," + text();
                    good = false;
                    break;
                case 2:
                    value = name + "," + font + "," + brokenNumbers[random() % 8] + "," + sampleId;
                    good = false;
                    break;
                case 3:
                    value = name + "," + font + "," + startChar + "," + brokenNumbers[random() % 8];
                    good = false;
                    break;
                case 4:
                    value = name + ",," + font + "," + startChar + "," + sampleId;
                    good = false;
                    break;
                default:
                    value = name + "," + font + "," + startChar + "," + sampleId;
            }
            ini += std::to_string(i) + "=" + TmEscapeProfileText(value) + "\r\n";
            log += std::to_string(i) + "=" + value + "\n";
            if (!counted) continue;
            if (good) {
                names.push_back(name);
            } else {
                malformed.push_back(i);
            }
        }
        // Num past the last key makes one more gap, starting at keys + 1. If the last key was
        // itself missing, that gap is already noted: with 5 keys, key 5 alone absent and Num 7,
        // only 5 is expected.
        if (count > keys && !inGap) malformed.push_back(keys + 1);
        // 18 is the length of "[Borders Random]" and its line end, so Num goes in as the section's
        // first line.
        ini = ini.substr(0, 18) + "Num=" + (huge ? std::string("99999999999") : std::to_string(count)) + "\r\n" +
              ini.substr(18);
        WriteFileText(file.Path(), ini);
        const BorderSet set = ReadBorderSet(file.Path(), "Random");
        EXPECT_EQ(Names(set), names) << "seed " << seed << ", round " << round << ", Num " << count << "\n" << log;
        EXPECT_EQ(Join(set.malformed), Join(malformed))
            << "seed " << seed << ", round " << round << ", Num " << count << "\n" << log;
    }
}

}  // namespace

namespace {

// The sample catalogue names each border picture of fillwizard once, under
// the names the pictures were drawn for; set "16" holds the borders
// without variants.
TEST(BorderCatalogue, TheSampleCatalogueNamesEveryBorderPicture) {
    const std::string file = PENWELL_SOURCE_DIR "\\samples\\Borders.dat";
    // Loaded as a data file, the library runs none of its code, but its resources can still be
    // looked up.
    const CModule wizard(LoadLibraryExA(BinPath("fillwizard.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(wizard);
    std::vector<int> ids;
    for (const char* set : {"Classic", "Casual", "16"}) {
        const BorderSet borders = ReadBorderSet(file, set);
        EXPECT_FALSE(borders.borders.empty()) << set;
        EXPECT_TRUE(borders.malformed.empty()) << set;
        for (const auto& border : borders.borders) {
            const bool single = std::string(set) == "16";
            EXPECT_EQ(border.sampleId >= 2000, single) << border.name;
            // Outside set "16" each border needs two pictures, its own and the alternate one id
            // higher: 1000 also requires 1001. A border of set "16" needs just its own.
            for (int id = border.sampleId; id <= border.sampleId + (single ? 0 : 1); ++id)
                EXPECT_NE(FindResourceA(wizard.Get(), MAKEINTRESOURCEA(id), "METAFILE"), nullptr) << border.name;
            ids.push_back(border.sampleId);
        }
    }
    // Sorted, because the sets need not hold the ids in order. The comparison then also catches an
    // id used twice or left out: 1000 to 1028 in steps of 2, then 2000, 2002 and 2004.
    std::sort(ids.begin(), ids.end());
    std::vector<int> expected;
    for (int id = 1000; id <= 1028; id += 2) expected.push_back(id);
    for (int id = 2000; id <= 2004; id += 2) expected.push_back(id);
    EXPECT_EQ(ids, expected);
    const BorderSet classic = ReadBorderSet(file, "Classic");
    EXPECT_EQ(classic.borders.front().name, "Double Rule");
    EXPECT_EQ(classic.borders.front().sampleId, 1000);
    const BorderSet single = ReadBorderSet(file, "16");
    EXPECT_EQ(Names(single), (std::vector<std::string>{"Hearts", "Ribbon", "Holly"}));
}

}  // namespace
