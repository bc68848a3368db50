// sheetlink: the Excel driver program, a local automation server.
#include <windows.h>
#include "drivers/common/DriverApp.h"
#include "drivers/excel/AppDriver.h"
#include "drivers/excel/ExcelApplication.h"
#include "drivers/excel/SheetlinkDoc.h"
#include "drivers/excel/SheetlinkView.h"

namespace {

// {EF464529-07D6-11D0-AFA4-0040953309C8}
const CLSID kDriverClsid = {0xEF464529, 0x07D6, 0x11D0, {0xAF, 0xA4, 0x00, 0x40, 0x95, 0x33, 0x09, 0xC8}};
// {EF464520-07D6-11D0-AFA4-0040953309C8}
const CLSID kDocumentClsid = {0xEF464520, 0x07D6, 0x11D0, {0xAF, 0xA4, 0x00, 0x40, 0x95, 0x33, 0x09, 0xC8}};

// Ties this program's class ids, programmatic name and object factories to the shared driver
// application.
class CSheetlinkApp : public CDriverApp {
public:
    // The three lambdas create nothing here; each call of one returns a newly allocated driver,
    // document or view.
    CSheetlinkApp()
        : CDriverApp("Sheetlink", {kDriverClsid, "TmDriver.Excel", [] { return new CTmAppDriver; }, kDocumentClsid,
                                   [] { return new CSheetlinkDoc; }, [] { return new CSheetlinkView; }}) {}

    // Excel is released before the base class's exit work starts; the exit code is the base's.
    int ExitInstance() override {
        ReleaseExcelApplication();
        return CDriverApp::ExitInstance();
    }
};

// As a global it is constructed before WinMain is entered.
CSheetlinkApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) { return AfxWinMain(instance, showCommand); }
