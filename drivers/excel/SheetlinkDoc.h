#pragma once

#include "drivers/excel/AppDriver.h"
#include "framework/Document.h"

// sheetlink's document: nothing of its own but the driver object that the
// Driver menu's test commands use.
class CSheetlinkDoc : public CDocument {
public:
    BOOL OnCmdMsg(UINT id) override;

private:
    CTmAppDriver m_driver;
};
