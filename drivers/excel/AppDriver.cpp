#include "drivers/excel/AppDriver.h"

#include <windows.h>
#include "drivers/common/AppDriverDispatch.h"
#include "framework/OleException.h"
#include "framework/OleLock.h"
#include "framework/WinApp.h"

CTmAppDriver::CTmAppDriver() { AfxOleLockApp(); }

CTmAppDriver::~CTmAppDriver() { AfxOleUnlockApp(); }

const CDispatchMap& CTmAppDriver::GetDispatchMap() const { return TmAppDriverDispatchMap<CTmAppDriver>(); }

long CTmAppDriver::CreateTemplate(const std::string& commandFile) {
    AfxMessageBox("CreateTemplate " + commandFile, MB_OK);
    return 1;
}

// The spreadsheet work is not in this program yet: the caller gets an
// automation error rather than a result that claims it was done.
long CTmAppDriver::EditTemplate(const std::string&) { throw COleException(E_NOTIMPL); }

long CTmAppDriver::FillTemplate(const std::string&) { throw COleException(E_NOTIMPL); }

long CTmAppDriver::GetTags(const std::string&) { throw COleException(E_NOTIMPL); }

long CTmAppDriver::InsertClipArt(const std::string&) { throw COleException(E_NOTIMPL); }

long CTmAppDriver::GetApplicationHwnd() { return HandleToLong(FindWindowA("XLMAIN", nullptr)); }

long CTmAppDriver::GetDriverCaps(long) { return 1; }
