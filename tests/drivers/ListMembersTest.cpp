// The small client listmembers: the members of a server's type information
// by ProgID, one line each, as a developer reads them.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "framework/OleInit.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/drivers/TypeLibraryCheck.h"
#include "tests/support/Process.h"

namespace {

// Runs listmembers.exe as a separate process and compares its exit code and output lines with
// fixed text. Each test first registers a driver for its own scope, because the program is given
// nothing but a ProgID to find the server by. The signatures below are shared by both drivers, and
// their order counts, since the listing is compared as a whole.
const std::vector<std::string> kDriverMembers = {
    "[id(1)] long CreateTemplate([in] BSTR commandFile)",
    "[id(2)] long EditTemplate([in] BSTR commandFile)",
    "[id(3)] long FillTemplate([in] BSTR commandFile)",
    "[id(4)] long GetApplicationHwnd()",
    "[id(5)] long GetTags([in] BSTR commandFile)",
    "[id(6)] long GetDriverCaps([in] long unused)",
    "[id(7)] long InsertClipArt([in] BSTR picturePath)",
};

// The driver is held by reference, so the table below only binds to objects defined elsewhere and
// does not depend on their being initialized first.
struct ListedDriver {
    const DriverInfo& driver;
    const char* libraryId;
    const char* interfaceId;
};

const ListedDriver kListed[] = {
    {kSheetlink, "{CDFA1032-E3FA-4563-8606-4D41E01164DC}", "{C20954C4-8E13-42CE-86C9-CF287B0D8041}"},
    {kDoclink, "{AA24EF94-7FD5-46E1-8C22-68550CECCE08}", "{9C8557C0-3513-4810-B53D-A46F51E2343B}"},
};

class ListMembers : public ::testing::Test {
protected:
    // Runs after the test body's locals have unregistered the driver, and before m_ole is
    // destroyed. The results are ignored, so a process that outlasts the 15 seconds does not fail
    // the test.
    ~ListMembers() override {
        WaitUntilNoProcess(kSheetlink.exe, 15000);
        WaitUntilNoProcess(kDoclink.exe, 15000);
    }

    COleInit m_ole;
};

TEST_F(ListMembers, ListsTheSevenDriverMembersWithIdsAndArgumentTypes) {
    for (const ListedDriver& listed : kListed) {
        SCOPED_TRACE(listed.driver.progId);
        // Declared before the registration and therefore destroyed after it, once the driver has
        // been unregistered.
        const CTypeLibraryKeys keys(GuidFrom(listed.libraryId), GuidFrom(listed.interfaceId));
        const CRegisteredDriver registered(listed.driver);
        ASSERT_TRUE(registered.Ok());
        std::string output;
        ASSERT_EQ(0, RunProgramOutput(ToolPath("listmembers.exe"), listed.driver.progId, output)) << output;
        // One heading plus the seven members makes eight lines; an extra, missing or reordered
        // line fails the comparison.
        std::vector<std::string> expected = {std::string("dispinterface ITmAppDriver ") + listed.interfaceId};
        expected.insert(expected.end(), kDriverMembers.begin(), kDriverMembers.end());
        EXPECT_EQ(expected, OutputLines(output));
    }
}

TEST_F(ListMembers, SaysWhyNothingIsListed) {
    const CTypeLibraryKeys keys(GuidFrom(kListed[0].libraryId), GuidFrom(kListed[0].interfaceId));
    const CRegisteredDriver registered(kSheetlink);
    ASSERT_TRUE(registered.Ok());
    const struct {
        const char* arguments;
        int code;
        const char* says;
    } cases[] = {
        {"", 1, "usage: listmembers PROGID"},
        {"Penwell.NoSuchServer", 2, "listmembers: no class is registered as Penwell.NoSuchServer (0x800401F3)"},
        // The driver's document class is creatable but describes nothing.
        {kSheetlink.documentProgId, 4, "listmembers: TmDriver.Excel.Document offers no type information"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string output;
        EXPECT_EQ(c.code, RunProgramOutput(ToolPath("listmembers.exe"), c.arguments, output));
        const std::vector<std::string> lines = OutputLines(output);
        // Must stop the test here, as lines[0] is read next.
        ASSERT_EQ(1u, lines.size()) << output;
        // Position 0 means the line starts with the expected text; more may follow it.
        EXPECT_EQ(0u, lines[0].find(c.says)) << lines[0];
    }
}

}  // namespace
