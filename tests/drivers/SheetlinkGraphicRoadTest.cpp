// The spreadsheet road of graphics: the driver lists the template's graphic
// tags, the wizard takes a picture for each, the driver places each picture
// in its own box.
#include "framework/OleInit.h"
#include "tests/drivers/SheetlinkHost.h"
#include "tests/support/Fods.h"
#include "tests/wizard/WizardRun.h"

namespace {

class SheetlinkGraphicRoad : public WizardRunTest {
protected:
    COleInit m_ole;
    CRegisteredDriver m_driverRegistration{kSheetlink};
    CRegisteredHost m_host;
};

// Types the picture's path on the panel with this title.
void TypePicture(Wizard& w, const std::string& title, const std::string& path) {
    const int titleId = ui::FindItem(w.Window(), title);
    ASSERT_NE(titleId, -1) << title;
    ui::TypeInto(w.Window(), titleId + 4, path);
}

TEST_F(SheetlinkGraphicRoad, NumberZeroAndUnnumberedGraphicsEachGetTheirOwnPicture) {
    ASSERT_TRUE(m_driverRegistration.Ok());
    ASSERT_TRUE(m_host.Ok());
    // Three shapes that tell the pictures apart: wide, tall and square.
    const std::string wide = file.Folder() + "\\wide picture.bmp";
    const std::string tall = file.Folder() + "\\tall picture.bmp";
    const std::string square = file.Folder() + "\\square picture.bmp";
    WriteBitmap(wide, 200, 100);
    WriteBitmap(tall, 100, 200);
    WriteBitmap(square, 150, 150);
    // Boxes large enough to hold each picture whole, so its shape stays.
    const std::string templatePath = file.Folder() + "\\pictures.fods";
    WriteFileText(templatePath, fods::FromCells({{"A1", "Title"}},
                                                {{"[[GR,0,,Logo]]", 10, 10, 1000, 1000},
                                                 {"[[GR,,,Second]]", 1100, 10, 1000, 1000},
                                                 {"[[GR,x,,Third]]", 2200, 10, 1000, 1000}}));
    WriteFileText(file.Path(), "[Template]\r\nTemplateFName=" + templatePath + "\r\n");
    COleDispatchDriver driver;
    driver.CreateDispatch(kSheetlink.progId);
    ASSERT_EQ(1, CallDriver(driver, kGetTags, file.Path()));
    ASSERT_EQ("3", IniValue(file.Path(), "Tags", "Num"));

    EXPECT_EQ(RunWizard([&](Wizard& w) {
                  TypePicture(w, "Logo", wide);
                  w.Next();
                  TypePicture(w, "Second", tall);
                  w.Next();
                  TypePicture(w, "Third", square);
                  w.Press(IDOK);
              }),
              1);
    EXPECT_NE(Fill("GR1"), "");
    EXPECT_NE(Fill("GR2"), "");
    EXPECT_NE(Fill("GR3"), "");

    EXPECT_EQ(3, CallDriver(driver, kFillTemplate, file.Path()));
    COleDispatchDriver application;
    ASSERT_TRUE(AttachRunningHost(application));
    COleDispatchDriver workbook;
    ObjectByName(application, L"ActiveWorkbook", workbook);
    const FodsContents contents = SaveAndRead(workbook, file.Folder() + "\\filled.fods");
    ASSERT_EQ(3u, contents.pictures.size());
    // In the order of the boxes: wide, tall, square, each in its own box.
    const double ratios[] = {2.0, 0.5, 1.0};
    for (size_t i = 0; i < 3; ++i) {
        const FodsPicture& p = contents.pictures[i];
        ASSERT_GT(p.height, 0) << i;
        EXPECT_NEAR(ratios[i], p.width / p.height, 0.01) << i;
        EXPECT_GE(p.x, 10 + 1100.0 * i) << i;
        EXPECT_LE(p.x + p.width, 1010 + 1100.0 * i) << i;
    }
    workbook.ReleaseDispatch();
    application.ReleaseDispatch();
}

}  // namespace
