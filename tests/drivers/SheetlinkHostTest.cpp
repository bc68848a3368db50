/*
 * Gives the host tests their shared steps: SetUp creates the driver object and waits for its
 * process, then a test writes a template, names it in the command file and calls the driver. The
 * workbook helpers go through Host, which attaches to the running host on first use.
 */
#include "tests/drivers/SheetlinkHostTest.h"

void SheetlinkHostTest::SetUp() {
    ASSERT_TRUE(m_driverRegistration.Ok());
    ASSERT_TRUE(m_host.Ok());
    m_driver.CreateDispatch(kSheetlink.progId);
    m_server = WaitForProcess(kSheetlink.exe, 10000);
    ASSERT_NE(0u, m_server);
}

void SheetlinkHostTest::TearDown() {
    // Both references are dropped here, before the destructor of m_host asks the host to quit.
    m_application.ReleaseDispatch();
    m_driver.ReleaseDispatch();
}

std::string SheetlinkHostTest::WriteTemplate(const std::string& name, const std::map<std::string, std::string>& cells,
                                             const std::vector<fods::Box>& boxes) {
    const std::string path = m_command.Folder() + "\\" + name;
    WriteFileText(path, fods::FromCells(cells, boxes));
    return path;
}

void SheetlinkHostTest::WriteCommandFile(const std::string& templatePath, const std::string& rest) {
    WriteFileText(m_command.Path(), "[Template]\r\nTemplateFName=" + templatePath + "\r\n" + rest);
}

COleDispatchDriver& SheetlinkHostTest::Host() {
    // A failed attach leaves the member empty, so the next call tries again.
    if (!m_application.GetDispatch()) AttachRunningHost(m_application);
    return m_application;
}

long SheetlinkHostTest::WorkbookCount() {
    COleDispatchDriver workbooks;
    ObjectByName(Host(), L"Workbooks", workbooks);
    return CallByName(workbooks, L"Count", DISPATCH_PROPERTYGET).ToLong();
}

FodsContents SheetlinkHostTest::ReadNewestWorkbook() {
    COleDispatchDriver workbooks;
    ObjectByName(Host(), L"Workbooks", workbooks);
    COleDispatchDriver workbook;
    ObjectByName(workbooks, L"Item", workbook, {CVariant(WorkbookCount())});
    // The running number gives each save within a test its own file name.
    return SaveAndRead(workbook, m_command.Folder() + "\\saved" + std::to_string(++m_saves) + ".fods");
}
