/*
 * Checks how an address record becomes a section of an ini file, and what happens when the file
 * cannot be written. Values are first reduced to a single line, then written under ten keys in the
 * record's order. The tests read the file back, and a robot notes any message box shown meanwhile.
 */
#include <gtest/gtest.h>

#include <string>
#include "address/contactdesk/AddressWriter.h"
#include "framework/Handle.h"
#include "tests/address/contactdesk/RecordFile.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

const std::vector<std::string> kFields = {"Ann Lee",    "Buyer",    "Lee & Co", "1 Main St", "Suite 5",
                                          "Lyon 69001", "France",   "555-1",    "555-2",     "ann@lee.example"};

// A whole run counts once, so "c\r\n\r\nd" gives "c d". Runs at the ends also leave their blank,
// and other characters, backslashes and quotes included, pass unchanged.
TEST(ContactdeskAddressWriter, CarriageReturnAndLineFeedRunsBecomeOneBlank) {
    const struct {
        const char* value;
        const char* line;
    } cases[] = {
        {"Ann\r\n[Fill]\r\nInjected=yes", "Ann [Fill] Injected=yes"},
        {"a\rb\nc\r\n\r\nd", "a b c d"},
        {"\r\nstart", " start"},
        {"end\n", "end "},
        {"plain; = \\27 'quoted'", "plain; = \\27 'quoted'"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TmProfileLine(c.value), c.line) << "value " << testing::PrintToString(std::string(c.value));
    }
}

TEST(ContactdeskAddressWriter, TenRawKeysInTheRecordsOrder) {
    CTempFile file("da40.ini");
    WriteFileText(file.Path(), "[Before]\r\nKeep=1\r\n");
    std::vector<std::string> fields = kFields;
    // Written as it is, this name would begin a section [Fill] of its own in the file; as one line
    // it stays the value of its key.
    fields[0] = "O'Brien\r\n[Fill]\r\nInjected=yes";
    fields[2] = "Caf\xe9 \\3D Bar = ok";
    const TmAddressRecord record = RecordOf(fields);
    CUiRobot robot;
    ASSERT_EQ(TmWriteAddressSection(record, file.c_str(), "Last Recipient"), 1);
    EXPECT_TRUE(robot.Seen().empty());
    const auto lines = SectionLines(file.Path(), "Last Recipient");
    // Asserted before the loop, which indexes ten lines.
    ASSERT_EQ(lines.size(), 10u) << ReadFileText(file.Path());
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(lines[i].first, kRecordKeys[i]);
        EXPECT_EQ(lines[i].second, TmProfileLine(fields[i])) << kRecordKeys[i];
    }
    EXPECT_EQ(lines[0].second, "O'Brien [Fill] Injected=yes");
    EXPECT_TRUE(SectionLines(file.Path(), "Fill").empty());
    // The section that was in the file before keeps its content.
    EXPECT_EQ(IniValue(file.Path(), "Before", "Keep"), "1");
}

TEST(ContactdeskAddressWriter, AFailedWriteShowsTheMessageOnceAndStops) {
    CTempFile file("locked.ini");
    WriteFileText(file.Path(), "[Last Recipient]\r\nName=Old\r\n");
    // As root, Wine writes read-only files anyway: an open handle that
    // shares reading only makes the write fail.
    const CFileHandle lock(
        CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock);
    CUiRobot robot;
    // Ten keys are to be written, yet there is a single message, so the writer gives up at the
    // first failure and returns 0.
    EXPECT_EQ(TmWriteAddressSection(RecordOf(kFields), file.c_str(), "Last Recipient"), 0);
    const auto seen = robot.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].IsMessageBox());
    EXPECT_EQ(seen[0].ItemText(ui::kMessageBoxTextId),
              "Can't write to " + file.Path() +
                  ". Please confirm file is not write-protected and disk is not full.");
    EXPECT_EQ(ReadFileText(file.Path()), "[Last Recipient]\r\nName=Old\r\n");
}

}  // namespace
