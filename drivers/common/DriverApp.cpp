#include "drivers/common/DriverApp.h"

#include "framework/CommandIds.h"
#include "framework/OleObjectFactory.h"
#include "framework/Resources.h"

BOOL CDriverApp::InitInstance() {
    if (!AfxOleInit()) {
        AfxMessageBox(AfxLoadString(IDP_OLE_INIT_FAILED));
        return FALSE;
    }
    std::unique_ptr<CSingleDocTemplate> docTemplate = MakeDocTemplate();
    // One running program serves every document clients create.
    docTemplate->ConnectTemplate(GetDocumentClsid(), false);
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
