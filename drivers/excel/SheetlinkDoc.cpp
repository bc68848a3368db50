/*
 * Turns the Driver menu's test commands into calls on the document's own driver object, using a
 * fixed command file; unknown ids return FALSE.
 */
#include "drivers/excel/SheetlinkDoc.h"

#include "drivers/excel/resource.h"

namespace {
const char kTestCommandFile[] = "c:\\a\\cmdfile.ini";
}

BOOL CSheetlinkDoc::OnCmdMsg(UINT id) {
    switch (id) {
    case ID_DRIVER_GETTAGS:
        m_driver.GetTags(kTestCommandFile);
        return TRUE;
    case ID_DRIVER_FILL:
        m_driver.FillTemplate(kTestCommandFile);
        return TRUE;
    case ID_DRIVER_DYNAFORM:
        return TRUE;
    default:
        return FALSE;
    }
}
