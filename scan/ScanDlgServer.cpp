/*
 * The automation object that clients use to show the scan options dialog and read back the chosen
 * file name. The dispatch map ties the names clients call to the methods below.
 */
#include "scan/ScanDlgServer.h"

#include "framework/OleLock.h"
#include "scan/ScanOptionsDlg.h"

// Each object holds one lock on the program from construction to destruction, so the two calls
// must stay paired.
CScanDlgServer::CScanDlgServer() { AfxOleLockApp(); }

CScanDlgServer::~CScanDlgServer() { AfxOleUnlockApp(); }

const CDispatchMap& CScanDlgServer::GetDispatchMap() const {
    // Built on the first call and shared by all objects, as it holds member pointers and no
    // object's state.
    static const CDispatchMap map{
        DispProperty(L"PermanentFile", 1, &CScanDlgServer::GetPermanentFile, &CScanDlgServer::SetPermanentFile),
        DispProperty(L"BmpFileName", 2, &CScanDlgServer::GetBmpFileName, &CScanDlgServer::SetBmpFileName),
        DispMethod(L"DoModal", &CScanDlgServer::DoModal),
    };
    return map;
}

CVariant CScanDlgServer::GetPermanentFile() { return CVariant::FromBool(m_permanentFile != FALSE); }

void CScanDlgServer::SetPermanentFile(const CVariant& value) { m_permanentFile = value.ToBool() ? TRUE : FALSE; }

CVariant CScanDlgServer::GetBmpFileName() { return CVariant(m_bmpFileName); }

void CScanDlgServer::SetBmpFileName(const CVariant& value) { m_bmpFileName = value.ToString(); }

long CScanDlgServer::DoModal(long parentWindow) {
    CScanOptionsDlg dialog(reinterpret_cast<HWND>(static_cast<LONG_PTR>(parentWindow)));
    const INT_PTR result = dialog.DoModal();
    // Any result other than IDOK leaves the earlier file name in place.
    if (result == IDOK) m_bmpFileName = dialog.GetFileName();
    return static_cast<long>(result);
}
