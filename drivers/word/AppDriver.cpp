#include "drivers/word/AppDriver.h"

#include <windows.h>
#include "drivers/word/ReportedCall.h"
#include "drivers/word/WordWindow.h"
#include "framework/OleException.h"
#include "framework/TypeLibrary.h"
#include "framework/WinApp.h"

namespace {

// ITmAppDriver in the program's type library (doclink.idl).
const IID kDriverInterfaceIid = {0x9C8557C0, 0x3513, 0x4810, {0xB5, 0x3D, 0xA4, 0x6F, 0x51, 0xE2, 0x34, 0x3B}};

// The word-processor work is not in this program yet: the method reports
// that and gives its failure result rather than claim it was done.
long NotYetAvailable() { throw COleException(E_NOTIMPL); }

}  // namespace

CTmAppDriver::CTmAppDriver() { SetTypeInfo(AfxLoadTypeInfo(kDriverInterfaceIid)); }

long CTmAppDriver::CreateTemplate(const std::string& commandFile) {
    static const char method[] = "CTmAppDriver::CreateTemplate()";
    return ReportedCall(method, 0, [&] {
        AfxMessageBox(TmFormat("%s not supported (Command File %s)", method, commandFile.c_str()),
                      MB_OK | MB_SETFOREGROUND);
        return 0L;
    });
}

long CTmAppDriver::EditTemplate(const std::string&) {
    return ReportedCall("CTmAppDriver::EditTemplate()", -1, NotYetAvailable);
}

long CTmAppDriver::FillTemplate(const std::string&) {
    return ReportedCall("CTmAppDriver::FillTemplate()", -1, NotYetAvailable);
}

long CTmAppDriver::GetTags(const std::string&) { return ReportedCall("CTmAppDriver::GetTags()", -1, NotYetAvailable); }

long CTmAppDriver::GetApplicationHwnd() {
    return ReportedCall("CTmAppDriver::GetApplicationHwnd()", 0, [] { return HandleToLong(WaitForWordWindow()); });
}

long CTmAppDriver::InsertClipArt(const std::string&) { return NotYetAvailable(); }
