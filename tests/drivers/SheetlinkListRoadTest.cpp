// The spreadsheet road of a list: the driver lists the template's list tags,
// the wizard asks for the items, the driver fills the column from them.
#include "framework/OleInit.h"
#include "tests/drivers/SheetlinkHost.h"
#include "tests/support/Fods.h"
#include "tests/wizard/WizardRun.h"

namespace {

class SheetlinkListRoad : public WizardRunTest {
protected:
    // Declared first, so it is built before the registrations and destroyed after them.
    COleInit m_ole;
    CRegisteredDriver m_driverRegistration{kSheetlink};
    CRegisteredHost m_host;
};

// One typed list fills two columns. B has the option i and overwrites the cells below its tag; C
// has x and pushes them down.
TEST_F(SheetlinkListRoad, TypedItemsFillTheColumnWithAndWithoutInsertion) {
    ASSERT_TRUE(m_driverRegistration.Ok());
    ASSERT_TRUE(m_host.Ok());
    const std::string templatePath = file.Folder() + "\\list.fods";
    WriteFileText(templatePath, fods::FromCells({{"A1", "Title"},
                                                 {"B2", "[[Col:Items,i]]"}, {"B4", "after"},
                                                 {"C2", "[[Col:Items,x]]"}, {"C4", "after"}}));
    WriteFileText(file.Path(), "[Template]\r\nTemplateFName=" + templatePath + "\r\n");
    COleDispatchDriver driver;
    driver.CreateDispatch(kSheetlink.progId);
    ASSERT_EQ(1, CallDriver(driver, kGetTags, file.Path()));
    ASSERT_EQ("2", IniValue(file.Path(), "Tags", "Num"));

    EXPECT_EQ(RunWizard([](Wizard& w) {
                  // The line break after the last item must not add a fourth, as the count of 3
                  // below confirms.
                  ui::TypeInto(w.Window(), w.EditFor("Items"), "Paper\r\nToner\r\nInk\r\n");
                  w.Press(IDOK);
              }),
              1);
    ASSERT_EQ("3", IniValue(file.Path(), "Items", "Num"));

    EXPECT_EQ(3, CallDriver(driver, kFillTemplate, file.Path()));
    COleDispatchDriver application;
    ASSERT_TRUE(AttachRunningHost(application));
    COleDispatchDriver workbook;
    ObjectByName(application, L"ActiveWorkbook", workbook);
    const FodsContents contents = SaveAndRead(workbook, file.Folder() + "\\filled.fods");
    // Three items need two cells beyond the tag's own. In column C "after" therefore moves from
    // row 4 to row 6, while in column B the third item replaces it in row 4 and row 6 stays empty.
    const std::pair<const char*, const char*> expected[] = {
        {"B2", "Paper"}, {"B3", "Toner"}, {"B4", "Ink"}, {"B6", "<empty>"},
        {"C2", "Paper"}, {"C3", "Toner"}, {"C4", "Ink"}, {"C6", "after"},
    };
    for (const auto& e : expected) {
        const auto found = contents.cells.find(e.first);
        // A cell absent from the map is compared as "<empty>".
        EXPECT_EQ(e.second, found == contents.cells.end() ? "<empty>" : found->second) << e.first;
    }
    // These references go while m_host still stands, because its destructor will ask the host to
    // quit.
    workbook.ReleaseDispatch();
    application.ReleaseDispatch();
}

}  // namespace
