// imagegrab: the scan dialog server, a local automation server.
#include <windows.h>
#include <memory>
#include "framework/CommandIds.h"
#include "framework/Document.h"
#include "framework/OleObjectFactory.h"
#include "framework/Resources.h"
#include "framework/ServerApp.h"
#include "scan/ImagegrabView.h"
#include "scan/MainWindowScan.h"
#include "scan/ScanDlgServer.h"
#include "scan/resource.h"

namespace {

// {B3981B21-AC22-11D0-AFA5-0040953309C8}
const CLSID kScanDlgClsid = {0xB3981B21, 0xAC22, 0x11D0, {0xAF, 0xA5, 0x00, 0x40, 0x95, 0x33, 0x09, 0xC8}};
// {A014FE60-AB78-11D0-AFA5-0040953309C8}
const CLSID kDocumentClsid = {0xA014FE60, 0xAB78, 0x11D0, {0xAF, 0xA5, 0x00, 0x40, 0x95, 0x33, 0x09, 0xC8}};

// Starts in one of two ways, as a server without a window for automation clients or as a program
// with a main window. Both need OLE and the document template, so InitInstance sets these up
// before it looks at the command line.
class CImagegrabApp : public CServerApp {
public:
    // One process serves every object clients create.
    CImagegrabApp()
        : CServerApp("Imagegrab"),
          m_scanDlgFactory(kScanDlgClsid, [] { return new CScanDlgServer; }, false, "Imagegrab.ScanDlg") {}

    BOOL InitInstance() override {
        if (!AfxOleInit()) {
            AfxMessageBox(AfxLoadString(IDP_OLE_INIT_FAILED));
            return FALSE;
        }
        auto docTemplate = std::make_unique<CSingleDocTemplate>(
            IDR_MAINFRAME, [] { return new CDocument; }, [] { return new CFrameWnd; },
            [] { return new CImagegrabView; });
        // Has to come before the move below, after which docTemplate must not be used.
        docTemplate->ConnectTemplate(kDocumentClsid, false);
        AddDocTemplate(std::move(docTemplate));

        CCommandLineInfo info;
        ParseCommandLine(info);
        if (info.m_bRunEmbedded || info.m_bRunAutomated) {
            // No window: the objects clients hold keep the program running.
            return COleObjectFactory::RegisterAll();
        }
        // Only a start by hand gets here and refreshes the registry entries; a start for a client
        // has returned above.
        COleObjectFactory::UpdateRegistryAll();
        if (!ProcessShellCommand(info)) return FALSE;
        ShowMainWindow();
        return TRUE;
    }

    BOOL OnCmdMsg(UINT id) override {
        if (id != ID_SCAN) return CServerApp::OnCmdMsg(id);
        // Without a main window there is nothing to host the imaging control, so the command does
        // nothing but still counts as handled.
        if (m_pMainWnd) ScanIntoFixedFile(m_pMainWnd->m_hWnd);
        return TRUE;
    }

private:
    COleObjectFactory m_scanDlgFactory;
};

// Being global, it is constructed before WinMain runs, and its class factory with it, so the
// factory exists by the time InitInstance calls RegisterAll.
CImagegrabApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) { return AfxWinMain(instance, showCommand); }
