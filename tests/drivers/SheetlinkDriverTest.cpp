// The driver's methods from end to end: its workbook, the host's coming and
// going, EditTemplate and InsertClipArt.
#include "tests/drivers/SheetlinkHostTest.h"
#include "tests/support/Process.h"
#include "tests/support/UiRobot.h"

namespace {

using SheetlinkDriver = SheetlinkHostTest;

std::vector<std::string> Texts(const std::vector<SeenDialog>& seen) {
    std::vector<std::string> texts;
    for (const auto& box : seen) texts.push_back(box.ItemText(ui::kMessageBoxTextId));
    return texts;
}

long PictureCount(COleDispatchDriver& application) {
    COleDispatchDriver sheet;
    ObjectByName(application, L"ActiveSheet", sheet);
    COleDispatchDriver pictures;
    ObjectByName(sheet, L"Pictures", pictures);
    return CallByName(pictures, L"Count", DISPATCH_PROPERTYGET).ToLong();
}

TEST_F(SheetlinkDriver, GetTagsTwiceMakesTwoWorkbooks) {
    WriteCommandFile(WriteTemplate("t.fods", {{"A1", "x"}, {"B1", "[[Company]]"}}));
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    const long first = WorkbookCount();
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    EXPECT_EQ(first + 1, WorkbookCount());
    EXPECT_EQ("Company", Tag(1));
}

TEST_F(SheetlinkDriver, FillAfterGetTagsFillsThatWorkbookWhateverTheTemplateNow) {
    const std::string first = WriteTemplate("first.fods", {{"A1", "x"}, {"B1", "[[Company]]"}});
    const std::string second = WriteTemplate("second.fods", {{"A1", "x"}, {"C3", "[[Other]]"}});
    WriteCommandFile(first);
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    const long count = WorkbookCount();
    WriteCommandFile(second, "[Fill]\r\nCompany=Acme\r\nOther=No\r\n");
    EXPECT_EQ(3, CallDriver(m_driver, kFillTemplate, m_command.Path()));
    EXPECT_EQ(count, WorkbookCount());
    const FodsContents contents = ReadNewestWorkbook();
    EXPECT_EQ("Acme", contents.cells.at("B1"));
    EXPECT_EQ(0u, contents.cells.count("C3"));
}

TEST_F(SheetlinkDriver, FillTemplateAloneMakesTheWorkbookFromTheTemplate) {
    WriteCommandFile(WriteTemplate("t.fods", {{"A1", "x"}, {"B1", "[[Company]]"}}), "[Fill]\r\nCompany=Acme\r\n");
    EXPECT_EQ(3, CallDriver(m_driver, kFillTemplate, m_command.Path()));
    const FodsContents contents = ReadNewestWorkbook();
    EXPECT_EQ("Acme", contents.cells.at("B1"));
    EXPECT_EQ("x", contents.cells.at("A1"));
}

TEST_F(SheetlinkDriver, HostQuitBetweenCallsIsStartedAgain) {
    WriteCommandFile(WriteTemplate("t.fods", {{"A1", "x"}, {"B1", "[[Company]]"}}));
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    m_application.ReleaseDispatch();
    QuitRunningHosts();
    ASSERT_TRUE(ProcessIdsOfProgram(kHostExe).empty());
    COleDispatchDriver other;
    other.CreateDispatch(kSheetlink.progId);
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(1, CallDriver(other, kGetTags, m_command.Path()));
    EXPECT_EQ(1u, ProcessIdsOfProgram(kHostExe).size());
    EXPECT_EQ("Company", Tag(1));
    EXPECT_TRUE(robot.Seen().empty());
    // The start-up workbook was opened again in the new host.
    COleDispatchDriver workbooks;
    ObjectByName(Host(), L"Workbooks", workbooks);
    COleDispatchDriver startup;
    ObjectByName(workbooks, L"Item", startup, {CVariant(1L)});
    EXPECT_EQ("RuDedar.xls", CallByName(startup, L"Name", DISPATCH_PROPERTYGET).ToString());
}

TEST_F(SheetlinkDriver, EditTemplateOpensTheTemplateItself) {
    const std::string path = WriteTemplate("edit.fods", {{"A1", "[[Company]]"}});
    WriteCommandFile(path);
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(1, CallDriver(m_driver, kEditTemplate, m_command.Path()));
    EXPECT_TRUE(robot.Seen().empty());
    COleDispatchDriver workbook;
    ObjectByName(Host(), L"ActiveWorkbook", workbook);
    EXPECT_EQ("edit.fods", CallByName(workbook, L"Name", DISPATCH_PROPERTYGET).ToString());
    EXPECT_EQ(1, WorkbookCount());
    EXPECT_NE(nullptr, FindWindowA("XLMAIN", nullptr));
}

TEST_F(SheetlinkDriver, EditTemplateReportsWhatGoesWrong) {
    const std::string missing = m_command.Folder() + "\\missing.fods";
    WriteCommandFile(missing);
    {
        CUiRobot robot(CUiRobot::PressOk, m_server);
        EXPECT_EQ(0, CallDriver(m_driver, kEditTemplate, m_command.Path()));
        const auto texts = Texts(robot.Seen());
        ASSERT_EQ(2u, texts.size());
        // The host's own error first, then the driver's.
        EXPECT_FALSE(texts[0].empty());
        EXPECT_EQ("ERROR: Exception caught while trying to load workbook " + missing, texts[1]);
    }
    const std::string path = WriteTemplate("edit.fods", {{"A1", "x"}});
    WriteCommandFile(path);
    CallByName(Host(), L"TestOpenGivesNothing", DISPATCH_PROPERTYPUT, {CVariant::FromBool(true)});
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(0, CallDriver(m_driver, kEditTemplate, m_command.Path()));
    EXPECT_EQ(std::vector<std::string>{"Can't load Workbook: " + path}, Texts(robot.Seen()));
}

TEST_F(SheetlinkDriver, InsertClipArtMakesAWorkbookWhenNoneIsOpen) {
    const std::string upper = m_command.Folder() + "\\PICTURE.BMP";
    const std::string lower = m_command.Folder() + "\\picture.bmp";
    WriteBitmap(upper, 20, 10);
    WriteBitmap(lower, 20, 10);
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(1, CallDriver(m_driver, kInsertClipArt, upper));
    EXPECT_EQ(1, WorkbookCount());
    EXPECT_EQ(1, PictureCount(Host()));
    EXPECT_EQ(1, CallDriver(m_driver, kInsertClipArt, lower));
    EXPECT_EQ(1, WorkbookCount());
    EXPECT_EQ(2, PictureCount(Host()));
    EXPECT_TRUE(robot.Seen().empty());
}

TEST_F(SheetlinkDriver, InsertClipArtRefusesWhatTheHostCannotTake) {
    const std::string picture = m_command.Folder() + "\\picture.bmp";
    WriteBitmap(picture, 20, 10);
    const std::string jpeg = m_command.Folder() + "\\photo.jpg";
    WriteFileText(jpeg, "whatever");
    const std::string bare = m_command.Folder() + "\\picture";
    WriteBitmap(bare, 20, 10);
    const std::string broken = m_command.Folder() + "\\broken.bmp";
    WriteFileText(broken, "not a picture");
    EXPECT_EQ(1, CallDriver(m_driver, kInsertClipArt, picture));
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(0, CallDriver(m_driver, kInsertClipArt, jpeg));
    EXPECT_EQ(0, CallDriver(m_driver, kInsertClipArt, bare));
    EXPECT_EQ(0, CallDriver(m_driver, kInsertClipArt, broken));
    EXPECT_EQ(1, PictureCount(Host()));
    CallByName(Host(), L"TestNoActiveSheet", DISPATCH_PROPERTYPUT, {CVariant::FromBool(true)});
    EXPECT_EQ(0, CallDriver(m_driver, kInsertClipArt, picture));
    const std::vector<std::string> expected = {
        "Can't insert clipart. Excel does not support this clipart file format.",
        "Can't insert clipart. Excel does not support this clipart file format.",
        "ERROR: Exception caught while trying to insert clipart into Excel",
        "Can't insert clipart. There is no worksheet currently active.",
    };
    EXPECT_EQ(expected, Texts(robot.Seen()));
}

// Without the host registered, nothing can reach it.
TEST(SheetlinkNoHost, EditAndClipArtSayTheHostIsNotRunning) {
    COleInit ole;
    CLSID clsid;
    ASSERT_TRUE(FAILED(CLSIDFromProgID(L"Excel.Application", &clsid)));
    CRegisteredDriver registration(kSheetlink);
    ASSERT_TRUE(registration.Ok());
    CTempFile command;
    WriteFileText(command.Path(), "[Template]\r\nTemplateFName=c:\\nowhere\\t.fods\r\n");
    {
        COleDispatchDriver driver;
        driver.CreateDispatch(kSheetlink.progId);
        const DWORD server = WaitForProcess(kSheetlink.exe, 10000);
        ASSERT_NE(0u, server);
        CUiRobot robot(CUiRobot::PressOk, server);
        EXPECT_EQ(0, CallDriver(driver, kEditTemplate, command.Path()));
        EXPECT_EQ(0, CallDriver(driver, kInsertClipArt, "c:\\nowhere\\p.bmp"));
        EXPECT_EQ(1, CallDriver(driver, kGetTags, command.Path()));
        EXPECT_EQ("0", IniValue(command.Path(), "Tags", "Num"));
        EXPECT_EQ(3, CallDriver(driver, kFillTemplate, command.Path()));
        const std::vector<std::string> expected = {
            "Can't load Workbook. Excel is not running.",
            "Can't insert clipart. Excel is not running.",
            "Faild to create Excel automation object",
            "Faild to create Excel automation object",
        };
        EXPECT_EQ(expected, Texts(robot.Seen()));
    }
}

}  // namespace
