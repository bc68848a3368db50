/*
 * Offers the scan options dialog to automation callers as an object with two properties and a
 * DoModal method. A caller runs DoModal and, when it returns IDOK, reads the chosen file from
 * BmpFileName.
 */
#include "scan/ScanDlgServer.h"

#include "framework/OleLock.h"
#include "framework/TypeLibrary.h"
#include "scan/ScanOptionsDlg.h"

namespace {
// IScanDlgServer in the program's type library (imagegrab.idl).
const IID kScanDlgInterfaceIid = {0xDD8427F0, 0xEC72, 0x4F91, {0xBC, 0x96, 0x0F, 0x1D, 0xB5, 0xC7, 0xBD, 0x11}};
}  // namespace

CScanDlgServer::CScanDlgServer() {
    // Holds the program open while the object exists; the destructor gives up the same lock, so
    // the two calls must stay paired.
    AfxOleLockApp();
    SetTypeInfo(AfxLoadTypeInfo(kScanDlgInterfaceIid));
}

CScanDlgServer::~CScanDlgServer() { AfxOleUnlockApp(); }

const CDispatchMap& CScanDlgServer::GetDispatchMap() const {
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
    // The window handle arrives as a 32-bit number and is widened through LONG_PTR, which fits
    // since Windows handles have only 32 significant bits.
    CScanOptionsDlg dialog(reinterpret_cast<HWND>(static_cast<LONG_PTR>(parentWindow)));
    const INT_PTR result = dialog.DoModal();
    // Any other result leaves the earlier name in place, so the caller has to look at the return
    // value to tell a new name from an old one.
    if (result == IDOK) m_bmpFileName = dialog.GetFileName();
    return static_cast<long>(result);
}
