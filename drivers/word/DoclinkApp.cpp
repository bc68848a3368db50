// doclink: the Word driver program, a local automation server.
#include <windows.h>
#include "drivers/common/DriverApp.h"
#include "drivers/word/AppDriver.h"
#include "drivers/word/DoclinkDoc.h"
#include "drivers/word/DoclinkView.h"

namespace {

// {4D13A4E1-6D09-11CF-AFA2-0040953309C8}
const CLSID kDriverClsid = {0x4D13A4E1, 0x6D09, 0x11CF, {0xAF, 0xA2, 0x00, 0x40, 0x95, 0x33, 0x09, 0xC8}};
// {D4AED201-6C3F-11CF-AFA2-0040953309C8}
const CLSID kDocumentClsid = {0xD4AED201, 0x6C3F, 0x11CF, {0xAF, 0xA2, 0x00, 0x40, 0x95, 0x33, 0x09, 0xC8}};

class CDoclinkApp : public CDriverApp {
public:
    CDoclinkApp()
        : CDriverApp("Doclink", {kDriverClsid, "TMDRIVER.WORD6", [] { return new CTmAppDriver; }, kDocumentClsid,
                                 [] { return new CDoclinkDoc; }, [] { return new CDoclinkView; }}) {}

protected:
    // "/Register" (any case, after any blanks) registers and ends. Taken
    // after the program's name rather than after the first blank, which
    // would fall inside a program path with blanks.
    bool EndsAfterRegistration() const override {
        const size_t start = m_lpCmdLine.find_first_not_of(' ');
        return start != std::string::npos && lstrcmpiA(m_lpCmdLine.c_str() + start, "/Register") == 0;
    }
};

CDoclinkApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) { return AfxWinMain(instance, showCommand); }
