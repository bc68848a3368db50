// Starting a driver program by hand: registration, main window, the
// registration switches.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "drivers/excel/resource.h"
#include "framework/CommandIds.h"
#include "framework/Handle.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

// A program's resources, read as data: menus of another process cannot be
// read through its window here.
class CProgramResources {
public:
    // Loading as a data file maps the program without running any of its code, which is enough for
    // menus, strings and dialogs. A failed load leaves a null module, which the caller checks
    // through Get().
    explicit CProgramResources(const std::string& path)
        : m_module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}

    HMODULE Get() const { return m_module.Get(); }
    std::string String(UINT id) const {
        char text[512] = {};
        // The buffer starts zeroed, so a missing id comes back as an empty string.
        LoadStringA(m_module.Get(), id, text, sizeof text);
        return text;
    }

private:
    CModule m_module;
};

// Checks the links in both directions: the ProgID leads to the class id, and the class id leads
// back to the ProgID and on to the program that serves it.
void ExpectRegistered(const DriverInfo& driver) {
    const std::string clsid = std::string("CLSID\\") + driver.clsid;
    EXPECT_EQ(driver.clsid, ClassesText(std::string(driver.progId) + "\\CLSID"));
    EXPECT_EQ(driver.progId, ClassesText(clsid + "\\ProgID"));
    // The path is expected in quotes, so that a folder name with blanks still reads as one program
    // path.
    EXPECT_EQ("\"" + BinPath(driver.exe) + "\"", ClassesText(clsid + "\\LocalServer32"));
    EXPECT_EQ(driver.documentClsid, ClassesText(std::string(driver.documentProgId) + "\\CLSID"));
    EXPECT_NE(std::string::npos,
              ClassesText(std::string("CLSID\\") + driver.documentClsid + "\\LocalServer32").find(driver.exe));
}

void ExpectUnregistered(const DriverInfo& driver) {
    EXPECT_FALSE(ClassesKeyExists(driver.progId));
    EXPECT_FALSE(ClassesKeyExists(std::string("CLSID\\") + driver.clsid));
    EXPECT_FALSE(ClassesKeyExists(driver.documentProgId));
    EXPECT_FALSE(ClassesKeyExists(std::string("CLSID\\") + driver.documentClsid));
}

class DriverStartedByHand : public ::testing::TestWithParam<const DriverInfo*> {};

TEST_P(DriverStartedByHand, RegistersShowsItsMainWindowAndEndsWhenItCloses) {
    const DriverInfo& driver = *GetParam();
    // Declared ahead of the program, so the keys are put back after the process object is gone. A
    // plain start registers the driver, which would otherwise leave its keys behind.
    CDriverKeysGuard keys(driver);
    {
        CChildProcess program(BinPath(driver.exe), "");
        const HWND frame = WaitForMainWindow(program.Id(), 20000);
        ASSERT_NE(nullptr, frame);
        char title[128] = {};
        GetWindowTextA(frame, title, sizeof title);
        EXPECT_STREQ(driver.frameTitle, title);
        EXPECT_NE(nullptr, GetMenu(frame));
        ExpectRegistered(driver);
        // With no automation object holding it, closing the window ends it.
        PostMessageA(frame, WM_CLOSE, 0, 0);
        // A return value of 0 within ten seconds shows that the program ended by itself and
        // without an error.
        EXPECT_EQ(0, program.Wait(10000));
    }
    // Starting the program registered it, so the keys are there for this switch to remove. The
    // check that follows must come before the guard restores the earlier state.
    EXPECT_EQ(0, RunProgram(BinPath(driver.exe), "/Unregister"));
    ExpectUnregistered(driver);
}

TEST_P(DriverStartedByHand, HelpAboutShowsTheAboutBox) {
    const DriverInfo& driver = *GetParam();
    CDriverKeysGuard keys(driver);
    CChildProcess program(BinPath(driver.exe), "");
    const HWND frame = WaitForMainWindow(program.Id(), 20000);
    ASSERT_NE(nullptr, frame);
    std::vector<SeenDialog> seen;
    {
        // The robot is started before the command is posted, so the box cannot open unseen.
        CUiRobot robot(CUiRobot::PressOk, program.Id());
        // Posted and not sent: a sent message would keep this thread waiting until the about box
        // had closed.
        PostMessageA(frame, WM_COMMAND, ID_APP_ABOUT, 0);
        // Polls for at most 250 times 20 ms, about five seconds. If no box came, the count below
        // fails.
        for (int i = 0; i < 250 && robot.Seen().empty(); ++i) Sleep(20);
        seen = robot.Seen();
    }
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(std::string("About ") + driver.caption, seen[0].caption);
    // The version line is a static without an id of its own.
    EXPECT_EQ(std::string(driver.caption) + " Version 1.0", seen[0].ItemText(-1));
    EXPECT_EQ("OK", seen[0].ItemText(IDOK));
    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, program.Wait(10000));
    RunProgram(BinPath(driver.exe), "/Unregister");
}

TEST_P(DriverStartedByHand, RegServerRegistersAndEnds) {
    const DriverInfo& driver = *GetParam();
    CDriverKeysGuard keys(driver);
    EXPECT_EQ(0, RunProgram(BinPath(driver.exe), "/RegServer", 20000));
    ExpectRegistered(driver);
    // The two switches are given with different prefixes, "/" and "-", and both have to be
    // understood.
    EXPECT_EQ(0, RunProgram(BinPath(driver.exe), "-UnregServer", 20000));
    ExpectUnregistered(driver);
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverStartedByHand, ::testing::Values(&kSheetlink, &kDoclink),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores but no dot, so
                             // "sheetlink.exe" becomes "sheetlink".
                             const std::string exe = info.param->exe;
                             return exe.substr(0, exe.find('.'));
                         });

TEST(DriverResources, MenusDocumentStringsAndAboutBox) {
    const struct {
        const DriverInfo* driver;
        const char* menus;
        const char* documentStrings;
        const char* title;
    } cases[] = {
        {&kSheetlink,
         "&File: &New &Open... &Save Save &As... E&xit|&Edit: &Undo Cu&t &Copy &Paste|&Help: &About "
         "Sheetlink...|&Driver: &GetTags &Fill &DynaForm",
         "Tallmark Excel Driver\n\nSheetlink\n\n\nTmDriver.Excel.Document\nExcel Driver Document", "Sheetlink"},
        {&kDoclink,
         "&File: &New &Open... &Save Save &As... Recent File E&xit|&Edit: &Undo Cu&t &Copy &Paste|&Help: &About "
         "Doclink...",
         "Doclink\n\nDoclink\n\n\nDoclink.Document\nDoclink Document", "Doclink"},
    };
    for (const auto& c : cases) {
        CProgramResources program(BinPath(c.driver->exe));
        ASSERT_NE(nullptr, program.Get()) << c.driver->exe;
        // The resource ids come from the Excel driver's header but are looked up in both programs,
        // so the two have to keep the same numbers.
        const HMENU menu = LoadMenuA(program.Get(), MAKEINTRESOURCEA(IDR_MAINFRAME));
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ(c.menus, MenuOutline(menu));
        // A menu that was loaded and never attached to a window is not freed by the system while
        // the process runs.
        DestroyMenu(menu);
        // The string is a list of fields parted by line breaks, where empty fields count. The
        // sixth one is the document's ProgID and so has to match what registration writes.
        EXPECT_EQ(c.documentStrings, program.String(IDR_MAINFRAME));
        EXPECT_EQ(c.title, program.String(AFX_IDS_APP_TITLE));
        EXPECT_EQ("OLE initialization failed.  Make sure that the OLE libraries are the correct version.",
                  program.String(IDP_OLE_INIT_FAILED));
        EXPECT_NE(nullptr, FindResourceA(program.Get(), MAKEINTRESOURCEA(IDD_ABOUTBOX), RT_DIALOG));
    }
    // The Driver menu's commands by id.
    CProgramResources sheetlink(BinPath(kSheetlink.exe));
    const HMENU menu = LoadMenuA(sheetlink.Get(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    // Positions count from 0, so 3 is the fourth menu, after File, Edit and Help.
    const HMENU driverMenu = GetSubMenu(menu, 3);
    ASSERT_NE(nullptr, driverMenu);
    EXPECT_EQ(static_cast<UINT>(ID_DRIVER_GETTAGS), GetMenuItemID(driverMenu, 0));
    EXPECT_EQ(static_cast<UINT>(ID_DRIVER_FILL), GetMenuItemID(driverMenu, 1));
    EXPECT_EQ(static_cast<UINT>(ID_DRIVER_DYNAFORM), GetMenuItemID(driverMenu, 2));
    // Frees the submenu as well, so driverMenu must not be used after this.
    DestroyMenu(menu);
}

TEST(DoclinkByHand, RegisterInAnyCaseAfterAnyBlanksRegistersAndEnds) {
    for (const char* arguments : {"/Register", "/register", "    /REGISTER", " /rEgIsTeR"}) {
        // A guard for every spelling, so each round starts from the same registry state and cannot
        // pass on keys left by the round before.
        CDriverKeysGuard keys(kDoclink);
        CChildProcess program(BinPath(kDoclink.exe), arguments);
        EXPECT_EQ(0, program.Wait(20000)) << arguments;
        ExpectRegistered(kDoclink);
        EXPECT_EQ(0, RunProgram(BinPath(kDoclink.exe), "/Unregister"));
    }
}

}  // namespace
