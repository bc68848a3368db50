#include "drivers/common/DriverApp.h"

#include <memory>
#include <utility>
#include "drivers/common/MainFrame.h"
#include "framework/CommandIds.h"
#include "framework/Resources.h"

CDriverApp::CDriverApp(const char* appName, CDriverClasses classes)
    : CServerApp(appName),
      m_classes(std::move(classes)),
      m_driverFactory(m_classes.driverClsid, m_classes.newDriver, false, m_classes.driverProgId) {}

BOOL CDriverApp::InitInstance() {
    if (!AfxOleInit()) {
        AfxMessageBox(AfxLoadString(IDP_OLE_INIT_FAILED));
        return FALSE;
    }
    auto docTemplate = std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, m_classes.newDocument,
                                                            [] { return new CMainFrame; }, m_classes.newView);
    // One running program serves every document clients create.
    docTemplate->ConnectTemplate(m_classes.documentClsid, false);
    AddDocTemplate(std::move(docTemplate));

    CCommandLineInfo info;
    ParseCommandLine(info);
    if (info.m_bRunEmbedded || info.m_bRunAutomated) {
        // No window: the program lives as long as automation objects hold it,
        // so without its classes offered it has no reason to run.
        return COleObjectFactory::RegisterAll();
    }
    // Started by hand: keep the registry up to date.
    COleObjectFactory::UpdateRegistryAll();
    if (!ProcessShellCommand(info)) return FALSE;
    if (EndsAfterRegistration()) return FALSE;
    ShowMainWindow();
    return TRUE;
}
