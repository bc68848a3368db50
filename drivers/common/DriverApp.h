#pragma once

#include <windows.h>
#include <memory>
#include "framework/ServerApp.h"

// The start-up of a driver program: OLE, the single-document template tied
// to the document's CLSID, then either the class factories for OLE or the
// registration and the main window for a user.
class CDriverApp : public CServerApp {
public:
    using CServerApp::CServerApp;

    BOOL InitInstance() override;

protected:
    virtual std::unique_ptr<CSingleDocTemplate> MakeDocTemplate() const = 0;
    virtual const CLSID& GetDocumentClsid() const = 0;
    // Whether the program ends once registered, before showing its window.
    virtual bool EndsAfterRegistration() const { return false; }
};
