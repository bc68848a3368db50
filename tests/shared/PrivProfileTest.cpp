#include <gtest/gtest.h>

#include <climits>
#include "framework/WindowsFolder.h"
#include "shared/PrivProfile.h"
#include "tests/support/TestFiles.h"

namespace {

class PrivProfileTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so no test sees another's file object.
    CTempFile ini{"profile.ini"};
};

TEST_F(PrivProfileTest, SectionsAndKeysIgnoreCase) {
    WriteFileText(ini.Path(), "[Fill]\r\nName=Ada\r\n");
    CTmPrivProfile profile(ini.Path(), 0);
    std::string value;
    EXPECT_EQ(profile.GetString("fILL", "NAME", "", value), 3);
    EXPECT_EQ(value, "Ada");
}

TEST_F(PrivProfileTest, MissingKeysAndFilesGiveTheDefaults) {
    WriteFileText(ini.Path(), "[Fill]\r\nNum=7\r\n");
    CTmPrivProfile profile(ini.Path(), 1);
    std::string value;
    // The result is the length of the text delivered, a default included: "fallback" has 8
    // characters.
    EXPECT_EQ(profile.GetString("Fill", "Other", "fallback", value), 8);
    EXPECT_EQ(value, "fallback");
    EXPECT_EQ(profile.GetInt("Fill", "Num", 3), 7);
    EXPECT_EQ(profile.GetInt("Fill", "Other", 3), 3);

    // With no handler set, a missing file is treated like a missing key and the defaults come
    // back.
    CTmPrivProfile missing(ini.Folder() + "\\absent.ini", 1);
    EXPECT_EQ(missing.GetString("Fill", "Num", "d", value), 1);
    EXPECT_EQ(value, "d");
    EXPECT_EQ(missing.GetInt("Fill", "Num", -4), -4);
}

TEST_F(PrivProfileTest, EscapedValuesAreStoredEncodedAndReadBack) {
    CTmPrivProfile profile(ini.Path(), 1);
    ASSERT_TRUE(profile.WriteString("Last Numbers", "Invoice#", "a=b;c"));
    ASSERT_TRUE(profile.WriteString("Last Numbers", "Path", "C:\\docs"));
    // '=' is hex 3D and ';' is hex 3B, so each is stored as a backslash and two digits, while a
    // backslash is stored doubled.
    EXPECT_EQ(IniValue(ini.Path(), "Last Numbers", "Invoice#"), "a\\3Db\\3Bc");
    EXPECT_EQ(IniValue(ini.Path(), "Last Numbers", "Path"), "C:\\\\docs");

    std::string value;
    profile.GetString("Last Numbers", "Invoice#", "", value);
    EXPECT_EQ(value, "a=b;c");
    profile.GetString("Last Numbers", "Path", "", value);
    EXPECT_EQ(value, "C:\\docs");
}

TEST_F(PrivProfileTest, SectionAndKeyNamesAreEscapedToo) {
    CTmPrivProfile profile(ini.Path(), 1);
    profile.WriteString("a=b", "k;1", "v");
    // IniValue has to be given the escaped names, because those are what the file holds.
    EXPECT_EQ(IniValue(ini.Path(), "a\\3Db", "k\\3B1"), "v");
    std::string value;
    profile.GetString("a=b", "k;1", "", value);
    EXPECT_EQ(value, "v");
}

TEST_F(PrivProfileTest, EscapeFlagDecidesWhetherStoredEscapesAreDecoded) {
    WriteFileText(ini.Path(), "[S]\r\nK=\\41\r\n");
    std::string value;
    // Hex 41 is 'A'. The same stored text is read under both flags, so the flag alone makes the
    // difference.
    CTmPrivProfile(ini.Path(), 1).GetString("S", "K", "", value);
    EXPECT_EQ(value, "A");
    CTmPrivProfile(ini.Path(), 0).GetString("S", "K", "", value);
    EXPECT_EQ(value, "\\41");
}

TEST_F(PrivProfileTest, AValueEqualToTheDefaultIsNotDecoded) {
    WriteFileText(ini.Path(), "[S]\r\nK=x\\41\r\n");
    CTmPrivProfile profile(ini.Path(), 1);
    std::string value;
    // The stored text equals the default and is returned as it stands; decoding would have given
    // "xA".
    profile.GetString("S", "K", "x\\41", value);
    EXPECT_EQ(value, "x\\41");
    profile.GetString("S", "Missing", "y\\41", value);
    EXPECT_EQ(value, "y\\41");
}

TEST_F(PrivProfileTest, ValuesAreCutAt1024Characters) {
    WriteFileText(ini.Path(), "[S]\r\nK=" + std::string(1500, 'v') + "\r\n");
    CTmPrivProfile profile(ini.Path(), 0);
    std::string value;
    EXPECT_EQ(profile.GetString("S", "K", "", value), 1024);
    EXPECT_EQ(value, std::string(1024, 'v'));
}

TEST_F(PrivProfileTest, WriteIntFormatsEveryInt) {
    CTmPrivProfile profile(ini.Path(), 0);
    // The values vary in sign and digit count up to INT_MIN, whose text is 11 characters long. The
    // default of 1 used below is not among them, so a failed read can't pass for a good one.
    for (int v : {0, 7, -1, 999999, -99999, 1000000, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(profile.WriteInt("N", "V", v));
        EXPECT_EQ(IniValue(ini.Path(), "N", "V"), std::to_string(v));
        EXPECT_EQ(profile.GetInt("N", "V", 1), v);
    }
}

TEST_F(PrivProfileTest, DeleteSectionRemovesOnlyThatSection) {
    WriteFileText(ini.Path(), "[A]\r\nK=1\r\n[B]\r\nK=2\r\n");
    CTmPrivProfile profile(ini.Path(), 0);
    ASSERT_TRUE(profile.DeleteSection("a"));
    EXPECT_EQ(IniValue(ini.Path(), "A", "K", "gone"), "gone");
    EXPECT_EQ(IniValue(ini.Path(), "B", "K"), "2");
}

TEST_F(PrivProfileTest, GetFirstKeyReturnsTheFirstAndKeepsAllKeys) {
    WriteFileText(ini.Path(), "[MyRecord]\r\nName=a\r\nTitle=b\r\nCompany=c\r\n[Empty]\r\n");
    CTmPrivProfile profile(ini.Path(), 0);
    std::string key;
    EXPECT_EQ(profile.GetFirstKey("myrecord", key), 4);
    EXPECT_EQ(key, "Name");
    EXPECT_EQ(profile.GetKeyList(), "Name\tTitle\tCompany");

    EXPECT_EQ(profile.GetFirstKey("Empty", key), 0);
    EXPECT_EQ(key, "");
    EXPECT_EQ(profile.GetFirstKey("Missing", key), 0);
    EXPECT_EQ(key, "");
    // Each GetFirstKey call replaces the key list, so the three names found earlier are gone after
    // a section without keys.
    EXPECT_EQ(profile.GetKeyList(), "");
}

TEST_F(PrivProfileTest, GetFirstKeyGrowsItsBufferForLongKeyLists) {
    std::string text = "[Many]\r\n", expected;
    for (int i = 0; i < 150; ++i) {
        // 150 names of 7 characters, Key1000 to Key1149, take 1200 characters once each has a
        // terminator.
        const std::string key = "Key" + std::to_string(1000 + i);
        text += key + "=x\r\n";
        expected += (i ? "\t" : "") + key;
    }
    WriteFileText(ini.Path(), text);
    CTmPrivProfile profile(ini.Path(), 0);
    std::string key;
    EXPECT_EQ(profile.GetFirstKey("Many", key), 7);
    EXPECT_EQ(key, "Key1000");
    EXPECT_EQ(profile.GetKeyList(), expected);
}

TEST_F(PrivProfileTest, NumberedKeysAreTheDecimalKeysUpToTheCount) {
    const struct {
        const char* keys;
        int count;
        std::vector<int> numbered;
    } cases[] = {
        {"3=c\r\n1=a\r\n2=b\r\n", 3, {1, 2, 3}},
        {"1=a\r\n3=c\r\n", 2147483647, {1, 3}},
        {"1=a\r\n2=b\r\n5=e\r\n", 2, {1, 2}},
        {"1=a\r\n", 0, {}},
        {"1=a\r\n", -1, {}},
        {"1=a\r\n1=again\r\n", 5, {1}},
        // Written as no list writes its keys: not numbered.
        {"01=a\r\n0=b\r\n-1=c\r\n+2=d\r\n2x=e\r\nNum=f\r\n=g\r\n", 2147483647, {}},
        {"2147483647=a\r\n2147483648=b\r\n99999999999=c\r\n", 2147483647, {2147483647}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        WriteFileText(ini.Path(), std::string("[List]\r\n") + c.keys + "[Other]\r\n4=d\r\n");
        CTmPrivProfile profile(ini.Path(), 0);
        EXPECT_EQ(profile.GetNumberedKeys("list", c.count), c.numbered);
    }
    CTmPrivProfile profile(ini.Path(), 0);
    EXPECT_TRUE(profile.GetNumberedKeys("Missing", 10).empty());
}

TEST_F(PrivProfileTest, NumberedListRunsToTheLastEntryThere) {
    const struct {
        const char* keys;
        int count;
        std::vector<std::string> values;
    } cases[] = {
        {"1=a\r\n2=b\r\n", 2, {"a", "b"}},
        {"1=a\r\n3=c\r\n", 2147483647, {"a", "", "c"}},
        {"2=b\r\n", 4, {"", "b"}},
        {"1=a\r\n2=b\r\n3=c\r\n", 2, {"a", "b"}},
        {"1=a\r\n2147483647=z\r\n", 2147483647, {"a"}},  // past a sheet's rows
        {"", 2147483647, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        WriteFileText(ini.Path(), std::string("[List]\r\n") + c.keys);
        CTmPrivProfile profile(ini.Path(), 0);
        const DWORD start = GetTickCount();
        EXPECT_EQ(profile.GetNumberedList("List", c.count), c.values);
        EXPECT_LT(GetTickCount() - start, 1000u);
    }
}

TEST_F(PrivProfileTest, GetFirstKeyDecodesAnEscapedKey) {
    WriteFileText(ini.Path(), "[S]\r\na\\3Db=1\r\n");
    CTmPrivProfile profile(ini.Path(), 1);
    std::string key;
    // The length is that of the decoded key, 3, not of the 5 characters stored.
    EXPECT_EQ(profile.GetFirstKey("S", key), 3);
    EXPECT_EQ(key, "a=b");
}

TEST_F(PrivProfileTest, GetListStopsAtTheFirstEmptyPiece) {
    WriteFileText(ini.Path(), "[S]\r\nA=1,2,,4\r\nB=10;x;30\r\nC=\r\nD=5,6,\r\n");
    CTmPrivProfile profile(ini.Path(), 0);
    std::string item;
    // In "1,2,,4" the empty third piece ends the list, so 4 is never reached.
    EXPECT_EQ(profile.GetList("S", "A", ','), 2);
    EXPECT_EQ(profile.GetListItem(1, item), 1);
    EXPECT_EQ(item, "2");
    // Past the end GetListItem answers -1, but GetListInt answers 0, which can't be told from a
    // stored 0.
    EXPECT_EQ(profile.GetListItem(2, item), -1);
    EXPECT_EQ(profile.GetListInt(0), 1);
    EXPECT_EQ(profile.GetListInt(5), 0);

    EXPECT_EQ(profile.GetList("S", "B", ';'), 3);
    EXPECT_EQ(profile.GetListInt(2), 30);
    EXPECT_EQ(profile.GetListInt(1), 0);
    EXPECT_EQ(profile.GetList("S", "C", ','), 0);
    // The comma at the end of "5,6," opens an empty piece, which adds no item.
    EXPECT_EQ(profile.GetList("S", "D", ','), 2);
}

TEST_F(PrivProfileTest, SetFileTakesABareNameInTheWindowsDirectory) {
    const std::string bare = "pwtest_bare.ini";
    // The name is appended directly, so the folder must end in a separator.
    const std::string inWindows = AfxWindowsFolder() + bare;
    CTmPrivProfile profile;
    // SetFile tells whether the file exists: 0 before it is written below, 1 afterwards.
    EXPECT_EQ(profile.SetFile(bare), 0);
    WriteFileText(inWindows, "[S]\r\nK=w\r\n");
    EXPECT_EQ(profile.SetFile(bare), 1);
    std::string value;
    profile.GetString("S", "K", "", value);
    EXPECT_EQ(value, "w");
    // A copy left behind would make the first SetFile of the next run return 1.
    DeleteFileA(inWindows.c_str());
    EXPECT_EQ(profile.SetFile(ini.Path()), 0);
}

// The handler's data: how often it was asked, and the file it offers.
struct HandlerLog {
    int calls = 0;
    // The call that hands over the replacement; later calls return 0. Left at 0, the very first
    // call gives up.
    int giveUpAfter = 0;
    std::string replacement;
};

// Returns 1 to have the file looked for again and 0 to give up. With giveUpAfter at 3, calls 1 and
// 2 leave the name unchanged, call 3 puts in the replacement, and a fourth would return 0.
int FindOtherFile(DWORD data, std::string* file, int reserved) {
    // A DWORD holds the whole pointer only where pointers have 32 bits.
    auto* log = reinterpret_cast<HandlerLog*>(data);
    EXPECT_EQ(reserved, 1);
    ++log->calls;
    if (log->calls > log->giveUpAfter) return 0;
    if (log->calls == log->giveUpAfter) *file = log->replacement;
    return 1;
}

TEST_F(PrivProfileTest, MissingFileHandlerIsAskedUntilTheFileExists) {
    WriteFileText(ini.Path(), "[S]\r\nK=found\r\n");
    HandlerLog log;
    log.giveUpAfter = 3;  // twice "try again" unchanged, then a new name
    log.replacement = ini.Path();
    CTmPrivProfile profile(ini.Folder() + "\\moved.ini", 0);
    profile.SetMissingFileHandler(FindOtherFile, reinterpret_cast<DWORD>(&log));
    std::string value;
    EXPECT_EQ(profile.GetString("S", "K", "", value), 5);
    EXPECT_EQ(value, "found");
    // The name given by the third call exists, so there is no fourth call, and the profile keeps
    // that name.
    EXPECT_EQ(log.calls, 3);
    EXPECT_EQ(profile.GetFile(), ini.Path());
}

TEST_F(PrivProfileTest, MissingFileHandlerGivingUpLeavesTheFileAlone) {
    const std::string absent = ini.Folder() + "\\absent.ini";
    HandlerLog log;
    CTmPrivProfile profile(absent, 0);
    profile.SetMissingFileHandler(FindOtherFile, reinterpret_cast<DWORD>(&log));
    std::string value = "stale";
    EXPECT_EQ(profile.GetString("S", "K", "default", value), 0);
    // Once the handler gives up, the output is emptied and the default ignored; GetInt below
    // likewise returns 0, not 9.
    EXPECT_EQ(value, "");
    EXPECT_EQ(profile.GetInt("S", "K", 9), 0);
    EXPECT_EQ(profile.WriteString("S", "K", "v"), 0);
    EXPECT_EQ(profile.WriteInt("S", "K", 1), 0);
    EXPECT_EQ(profile.GetFirstKey("S", value), 0);
    EXPECT_EQ(profile.GetList("S", "K", ','), 0);
    // One call for each of the six operations above: giving up is not remembered from one to the
    // next.
    EXPECT_EQ(log.calls, 6);
    EXPECT_FALSE(FileExists(absent));
}

TEST_F(PrivProfileTest, WithoutAHandlerAWriteCreatesTheFile) {
    CTmPrivProfile profile(ini.Path(), 0);
    EXPECT_TRUE(profile.WriteString("S", "K", "v"));
    EXPECT_TRUE(FileExists(ini.Path()));
}

}  // namespace
