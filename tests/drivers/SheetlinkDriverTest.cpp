// The driver's methods from end to end: its workbook, the host's coming and
// going, EditTemplate and InsertClipArt.
#include "framework/Exception.h"
#include "tests/drivers/SheetlinkHostTest.h"
#include "tests/support/Process.h"
#include "tests/support/UiRobot.h"

namespace {

using SheetlinkDriver = SheetlinkHostTest;

// Keeps the order in which the boxes appeared, so a test can compare the whole sequence at once.
std::vector<std::string> Texts(const std::vector<SeenDialog>& seen) {
    std::vector<std::string> texts;
    for (const auto& box : seen) texts.push_back(box.ItemText(ui::kMessageBoxTextId));
    return texts;
}

// The host's workbook of that name.
COleDispatchDriver WorkbookNamed(COleDispatchDriver& application, const std::string& name) {
    COleDispatchDriver workbooks;
    ObjectByName(application, L"Workbooks", workbooks);
    COleDispatchDriver workbook;
    ObjectByName(workbooks, L"Item", workbook, {CVariant(name)});
    return workbook;
}

// The automation error a driver call ends with; empty when it ends well.
std::string CallError(COleDispatchDriver& driver, DISPID id, const std::string& argument) {
    try {
        driver.InvokeHelper(id, DISPATCH_METHOD, {CVariant(argument)});
        return std::string();
    } catch (const CException& error) {
        const std::string message = error.GetErrorMessage();
        return message.empty() ? "(an error without a message)" : message;
    }
}

// The sheet and its pictures are fetched anew on each call, so the count is that of the sheet
// active at that moment.
long PictureCount(COleDispatchDriver& application) {
    COleDispatchDriver sheet;
    ObjectByName(application, L"ActiveSheet", sheet);
    COleDispatchDriver pictures;
    ObjectByName(sheet, L"Pictures", pictures);
    return CallByName(pictures, L"Count", DISPATCH_PROPERTYGET).ToLong();
}

// GetTags does not reuse the workbook of an earlier call, even for the same template. The count is
// compared with the one after the first call because the start-up workbook is counted too.
TEST_F(SheetlinkDriver, GetTagsTwiceMakesTwoWorkbooks) {
    WriteCommandFile(WriteTemplate("t.fods", {{"A1", "x"}, {"B1", "[[Company]]"}}));
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    const long first = WorkbookCount();
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    EXPECT_EQ(first + 1, WorkbookCount());
    EXPECT_EQ("Company", Tag(1));
}

// The second command file names another template on purpose. The driver fills the workbook kept
// from its GetTags: the count stays the same, B1 is filled, and C3, which has text in the second
// template, is absent.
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

// With no GetTags before it, FillTemplate makes the workbook itself. The "x" in A1 shows that the
// template's other cells come along.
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
    // The test lets go of its own reference to the host, then checks that no host process is left,
    // so the one counted below must be a new one.
    m_application.ReleaseDispatch();
    QuitRunningHosts();
    ASSERT_TRUE(ProcessIdsOfProgram(kHostExe).empty());
    COleDispatchDriver other;
    // A new driver object has no workbook kept from the host that went, so its GetTags can succeed
    // straight away.
    other.CreateDispatch(kSheetlink.progId);
    // A stray message box would be answered with OK and recorded, so it fails the check on Seen()
    // instead of blocking the call.
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(1, CallDriver(other, kGetTags, m_command.Path()));
    EXPECT_EQ(1u, ProcessIdsOfProgram(kHostExe).size());
    EXPECT_EQ("Company", Tag(1));
    EXPECT_TRUE(robot.Seen().empty());
    // The start-up workbook was opened again in the new host.
    COleDispatchDriver workbooks;
    ObjectByName(Host(), L"Workbooks", workbooks);
    COleDispatchDriver startup;
    // Item 1 is the first workbook of the collection, so the start-up workbook comes before the
    // one made from the template.
    ObjectByName(workbooks, L"Item", startup, {CVariant(1L)});
    EXPECT_EQ("RuDedar.xls", CallByName(startup, L"Name", DISPATCH_PROPERTYGET).ToString());
}

// The same driver object after the host went: the next call starts a host
// again, but the workbook it kept was in the host that went, so the call
// fails back to the caller; a GetTags then starts afresh.
TEST_F(SheetlinkDriver, HostQuitBetweenCallsLeavesTheKeptWorkbookBehind) {
    WriteCommandFile(WriteTemplate("t.fods", {{"A1", "x"}, {"B1", "[[Company]]"}}), "[Fill]\r\nCompany=Acme\r\n");
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    QuitRunningHosts();
    ASSERT_TRUE(ProcessIdsOfProgram(kHostExe).empty());
    CUiRobot robot(CUiRobot::PressOk, m_server);
    // The kept workbook belongs to a process that has ended, so the fill has to end in an error.
    // The checks below show that a new host was started all the same, holding the start-up
    // workbook and no other.
    EXPECT_NE("", CallError(m_driver, kFillTemplate, m_command.Path())) << "the closed host's workbook was filled";
    EXPECT_EQ(1u, ProcessIdsOfProgram(kHostExe).size());
    COleDispatchDriver startup = WorkbookNamed(Host(), "RuDedar.xls");
    EXPECT_EQ(1, CallByName(startup, L"TestAutoOpenRuns", DISPATCH_PROPERTYGET).ToLong());
    EXPECT_EQ(1, WorkbookCount()) << "a workbook was made in the new host";

    // This GetTags replaces the lost workbook with one in the new host, which is why the same
    // FillTemplate call now succeeds.
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    EXPECT_EQ(3, CallDriver(m_driver, kFillTemplate, m_command.Path()));
    EXPECT_EQ("Acme", ReadNewestWorkbook().cells.at("B1"));
    EXPECT_TRUE(robot.Seen().empty());
}

// Each driver object fills the workbook its own GetTags made.
TEST_F(SheetlinkDriver, TwoDriverObjectsKeepTheirOwnWorkbooks) {
    // The templates differ in A1 and in the cell of their tag, so a saved file shows which of the
    // two workbooks was filled.
    const std::string first = WriteTemplate("first.fods", {{"A1", "x"}, {"B1", "[[Company]]"}});
    const std::string second = WriteTemplate("second.fods", {{"A1", "y"}, {"C3", "[[Company]]"}});
    COleDispatchDriver other;
    other.CreateDispatch(kSheetlink.progId);
    WriteCommandFile(first);
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    WriteCommandFile(second);
    EXPECT_EQ(1, CallDriver(other, kGetTags, m_command.Path()));
    // Both driver objects live in one server process, so the kept workbook has to belong to the
    // object and not to the process.
    EXPECT_EQ(1u, ProcessIdsOfProgram(kSheetlink.exe).size());
    const long count = WorkbookCount();

    // The templates are swapped between the two command files. If a fill followed the command file
    // instead of its own GetTags, "First" would land in the workbook with "y" in A1.
    WriteCommandFile(second, "[Fill]\r\nCompany=First\r\n");
    EXPECT_EQ(3, CallDriver(m_driver, kFillTemplate, m_command.Path()));
    WriteCommandFile(first, "[Fill]\r\nCompany=Second\r\n");
    EXPECT_EQ(3, CallDriver(other, kFillTemplate, m_command.Path()));
    EXPECT_EQ(count, WorkbookCount());
    // A workbook made from a template is named after the file without its extension, plus a
    // number: first.fods gives "first1".
    COleDispatchDriver firstBook = WorkbookNamed(Host(), "first1");
    const FodsContents firstFilled = SaveAndRead(firstBook, m_command.Folder() + "\\first-filled.fods");
    EXPECT_EQ("First", firstFilled.cells.at("B1"));
    EXPECT_EQ("x", firstFilled.cells.at("A1"));
    COleDispatchDriver secondBook = WorkbookNamed(Host(), "second1");
    const FodsContents secondFilled = SaveAndRead(secondBook, m_command.Folder() + "\\second-filled.fods");
    EXPECT_EQ("Second", secondFilled.cells.at("C3"));
    EXPECT_EQ("y", secondFilled.cells.at("A1"));
}

TEST_F(SheetlinkDriver, AFilledWorkbookIsMarkedAsSaved) {
    WriteCommandFile(WriteTemplate("t.fods", {{"A1", "x"}, {"B1", "[[Company]]"}}), "[Fill]\r\nCompany=Acme\r\n");
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    COleDispatchDriver workbook = WorkbookNamed(Host(), "t1");
    // Saved is set to false first, so the true read afterwards must come from the fill.
    CallByName(workbook, L"Saved", DISPATCH_PROPERTYPUT, {CVariant::FromBool(false)});
    EXPECT_EQ(3, CallDriver(m_driver, kFillTemplate, m_command.Path()));
    EXPECT_TRUE(CallByName(workbook, L"Saved", DISPATCH_PROPERTYGET).ToBool());
    EXPECT_EQ("Acme", ReadNewestWorkbook().cells.at("B1"));
}

// A template missing or no workbook: the host's error goes back to the
// caller, and the driver shows nothing of its own.
TEST_F(SheetlinkDriver, AMissingOrUnreadableTemplateFailsBackToTheCaller) {
    // This file exists and has the right extension but no spreadsheet inside, so the host refuses
    // it for another reason than the missing one.
    const std::string unreadable = m_command.Folder() + "\\notes.fods";
    WriteFileText(unreadable, "not a spreadsheet");
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {m_command.Folder() + "\\missing.fods", "could not be found"},
        {unreadable, "not in a recognizable format"},
    };
    CUiRobot robot(CUiRobot::PressOk, m_server);
    for (const auto& c : cases) {
        // Both methods have to open the template when no workbook is kept, so both must pass the
        // host's error on, which makes four failing calls in all.
        for (const DISPID method : {kGetTags, kFillTemplate}) {
            SCOPED_TRACE(c.path + (method == kGetTags ? " GetTags" : " FillTemplate"));
            WriteCommandFile(c.path);
            const std::string error = CallError(m_driver, method, m_command.Path());
            EXPECT_NE(std::string::npos, error.find(c.says)) << error;
            EXPECT_EQ("<none>", IniValue(m_command.Path(), "Tags", "Num", "<none>"));
        }
    }
    // Four failed calls leave no half-made workbook behind.
    EXPECT_EQ(1, WorkbookCount()) << "only the start-up workbook is open";
    EXPECT_TRUE(robot.Seen().empty());
}

// Without the start-up workbook the host's error is shown, and the work
// goes on in the host that was reached.
TEST_F(SheetlinkDriver, AMissingStartupWorkbookIsReportedAndTheWorkGoesOn) {
    const std::string startup = BinPath("XLSTART\\RuDedar.xls");
    // The snapshot has to be taken before the file is deleted, while there is still something to
    // put back. It lives until the end of the test, past the last use of the host.
    const CFileSnapshot putBack(startup);
    ASSERT_TRUE(DeleteFileA(startup.c_str()));
    WriteCommandFile(WriteTemplate("t.fods", {{"A1", "x"}, {"B1", "[[Company]]"}}));
    std::vector<SeenDialog> seen;
    {
        CUiRobot robot(CUiRobot::PressOk, m_server);
        EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
        // What was seen is copied out because the robot ends with this block and the checks come
        // after it.
        seen = robot.Seen();
    }
    EXPECT_EQ("Company", Tag(1));
    // One box in all, and GetTags still gave 1: a missing start-up workbook does not stop the
    // call, whereas a missing template makes it fail.
    ASSERT_EQ(1u, seen.size());
    EXPECT_NE(std::string::npos, seen[0].ItemText(ui::kMessageBoxTextId).find("RuDedar.xls' could not be found"))
        << seen[0].ItemText(ui::kMessageBoxTextId);
    EXPECT_EQ("Sheetlink", seen[0].caption);
    EXPECT_EQ(1, WorkbookCount()) << "only the template's workbook is open";
}

// A template (by its file type) opens itself for editing, not a new
// workbook made from it.
TEST_F(SheetlinkDriver, EditTemplateOpensTheTemplateItself) {
    const std::string path = m_command.Folder() + "\\edit.fods";
    // The file is of the template kind because hosts normally answer the opening of such a file
    // with a new workbook based on it. The name "edit.fods" and the full path below show that the
    // file itself was opened.
    WriteFileText(path, fods::File(fods::Row(fods::TextCell("[[Company]]")), "", fods::Kind::Template));
    WriteCommandFile(path);
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(1, CallDriver(m_driver, kEditTemplate, m_command.Path()));
    EXPECT_TRUE(robot.Seen().empty());
    COleDispatchDriver workbook;
    ObjectByName(Host(), L"ActiveWorkbook", workbook);
    EXPECT_EQ("edit.fods", CallByName(workbook, L"Name", DISPATCH_PROPERTYGET).ToString());
    EXPECT_EQ(path, CallByName(workbook, L"FullName", DISPATCH_PROPERTYGET).ToString());
    // The template is the one workbook open: EditTemplate, unlike GetTags, does not open the
    // start-up workbook.
    EXPECT_EQ(1, WorkbookCount());
    EXPECT_NE(nullptr, FindWindowA("XLMAIN", nullptr));
}

// No template named: the empty name goes to the host, whose refusal is
// reported.
TEST_F(SheetlinkDriver, EditTemplateWithoutATemplateNameReportsTheHostsRefusal) {
    // The name is missing in two ways: the key is there with an empty value, or the key is not
    // there at all.
    for (const char* command : {"[Template]\r\nTemplateFName=\r\n", "[Template]\r\nLayoutFName=\r\n"}) {
        SCOPED_TRACE(command);
        WriteFileText(m_command.Path(), command);
        CUiRobot robot(CUiRobot::PressOk, m_server);
        EXPECT_EQ(0, CallDriver(m_driver, kEditTemplate, m_command.Path()));
        const auto texts = Texts(robot.Seen());
        // EditTemplate shows its failures and returns 0, where GetTags hands the error to the
        // caller. The host's message comes first, then the driver's own, which ends in a space
        // because the name after it is empty.
        ASSERT_EQ(2u, texts.size());
        EXPECT_NE(std::string::npos, texts[0].find("could not be found")) << texts[0];
        EXPECT_EQ("ERROR: Exception caught while trying to load workbook ", texts[1]);
    }
    EXPECT_EQ(0, WorkbookCount());
}

TEST_F(SheetlinkDriver, EditTemplateReportsWhatGoesWrong) {
    const std::string missing = m_command.Folder() + "\\missing.fods";
    WriteCommandFile(missing);
    {
        // The robot has its own block so that its two boxes do not mix with the one expected in
        // the second half.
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
    // Here the open raises no error but yields no workbook, a separate path in the driver with one
    // box and another text. The switch is set on the running host, so it has to come after the
    // first half.
    CallByName(Host(), L"TestOpenGivesNothing", DISPATCH_PROPERTYPUT, {CVariant::FromBool(true)});
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(0, CallDriver(m_driver, kEditTemplate, m_command.Path()));
    EXPECT_EQ(std::vector<std::string>{"Can't load Workbook: " + path}, Texts(robot.Seen()));
}

TEST_F(SheetlinkDriver, InsertClipArtMakesAWorkbookWhenNoneIsOpen) {
    // Windows file names ignore case, so both paths normally mean the same file. What differs is
    // the spelling of the extension, which must be accepted in either case.
    const std::string upper = m_command.Folder() + "\\PICTURE.BMP";
    const std::string lower = m_command.Folder() + "\\picture.bmp";
    WriteBitmap(upper, 20, 10);
    WriteBitmap(lower, 20, 10);
    CUiRobot robot(CUiRobot::PressOk, m_server);
    // With no workbook open the picture needs one made for it, and the count of 1 shows that the
    // start-up workbook was not opened as well.
    EXPECT_EQ(1, CallDriver(m_driver, kInsertClipArt, upper));
    EXPECT_EQ(1, WorkbookCount());
    EXPECT_EQ(1, PictureCount(Host()));
    // The second picture goes into the workbook that is now open: still one workbook, but two
    // pictures.
    EXPECT_EQ(1, CallDriver(m_driver, kInsertClipArt, lower));
    EXPECT_EQ(1, WorkbookCount());
    EXPECT_EQ(2, PictureCount(Host()));
    EXPECT_TRUE(robot.Seen().empty());
}

TEST_F(SheetlinkDriver, InsertClipArtRefusesWhatTheHostCannotTake) {
    // The extension decides before the content does: "picture" holds a proper bitmap but has no
    // extension and is refused like the .jpg, while broken.bmp passes that check and fails in the
    // host.
    const std::string picture = m_command.Folder() + "\\picture.bmp";
    WriteBitmap(picture, 20, 10);
    const std::string jpeg = m_command.Folder() + "\\photo.jpg";
    WriteFileText(jpeg, "whatever");
    const std::string bare = m_command.Folder() + "\\picture";
    WriteBitmap(bare, 20, 10);
    const std::string broken = m_command.Folder() + "\\broken.bmp";
    WriteFileText(broken, "not a picture");
    // One good insert first gives a workbook with one picture, so the count of 1 further down
    // shows that the three refused files added nothing.
    EXPECT_EQ(1, CallDriver(m_driver, kInsertClipArt, picture));
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(0, CallDriver(m_driver, kInsertClipArt, jpeg));
    EXPECT_EQ(0, CallDriver(m_driver, kInsertClipArt, bare));
    EXPECT_EQ(0, CallDriver(m_driver, kInsertClipArt, broken));
    EXPECT_EQ(1, PictureCount(Host()));
    // Set last, since it affects the inserts that follow. The picture that went in at the start is
    // now refused for want of a sheet.
    CallByName(Host(), L"TestNoActiveSheet", DISPATCH_PROPERTYPUT, {CVariant::FromBool(true)});
    EXPECT_EQ(0, CallDriver(m_driver, kInsertClipArt, picture));
    // In the order of the calls: .jpg, no extension, broken bitmap, no active sheet.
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
    // Declared first and so destroyed last: COM has to stay initialised for as long as the driver
    // object is held.
    COleInit ole;
    CLSID clsid;
    // The test makes sense only on a machine where this ProgID is unknown, so it stops here if a
    // host is registered.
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
        // The robot needs the id of the server process, as the boxes are shown there and not in
        // the test. An id of 0 means that the server did not appear in time.
        CUiRobot robot(CUiRobot::PressOk, server);
        EXPECT_EQ(0, CallDriver(driver, kEditTemplate, command.Path()));
        EXPECT_EQ(0, CallDriver(driver, kInsertClipArt, "c:\\nowhere\\p.bmp"));
        // GetTags and FillTemplate return the same 1 and 3 as with a host. The tag count of 0 and
        // the message box are what tell the caller that nothing was reached.
        EXPECT_EQ(1, CallDriver(driver, kGetTags, command.Path()));
        EXPECT_EQ("0", IniValue(command.Path(), "Tags", "Num"));
        EXPECT_EQ(3, CallDriver(driver, kFillTemplate, command.Path()));
        // One box per call, in the order of the calls. The texts are compared letter for letter,
        // so a change to a message in the driver has to be made here too.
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
