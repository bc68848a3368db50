#pragma once

#include <windows.h>
#include <functional>
#include "framework/Document.h"
#include "framework/OleObjectFactory.h"
#include "framework/ServerApp.h"
#include "framework/View.h"

// What tells one driver program from the other: the CLSID, ProgID and
// maker of its CTmAppDriver, and the document and view classes of its
// single-document skeleton.
struct CDriverClasses {
    CLSID driverClsid;
    const char* driverProgId;
    COleObjectFactory::Creator newDriver;
    CLSID documentClsid;
    std::function<CDocument*()> newDocument;
    std::function<CView*()> newView;
};

// The program object of a driver: OLE, the class factory of its
// CTmAppDriver, the single-document template tied to the document's CLSID,
// then either the factories for OLE or the registration and the main window
// for a user.
class CDriverApp : public CServerApp {
public:
    CDriverApp(const char* appName, CDriverClasses classes);

    BOOL InitInstance() override;

protected:
    // Whether the program ends once registered, before showing its window.
    virtual bool EndsAfterRegistration() const { return false; }

private:
    CDriverClasses m_classes;
    // One process serves every driver object clients create.
    COleObjectFactory m_driverFactory;
};
