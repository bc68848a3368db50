// The library's two exports and the framework's COM entry points. Each
// export sets OLE up for its own call only and runs its work inside the
// guard, so nothing is thrown past it.
#include <windows.h>
#include <ole2.h>
#include "address/ExportGuard.h"
#include "address/TmAddressRecord.h"
#include "address/cardbridge/WPAddressBook.h"
#include "framework/OleInit.h"

extern "C" int __cdecl CanCreate() {
    const COleInit ole;
    return TmRunExport([] { return CTmWPAddressBook().IsAvailable(); });
}

extern "C" int __cdecl GetAddress(HWND parent, TmAddressRecord* record) {
    const COleInit ole;
    return TmRunExport([parent, record] { return CTmWPAddressBook().GetAddressFromBook(parent, record); });
}

// No class of its own to hand out, register or count.
extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID, REFIID, void** object) {
    if (object) *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return S_OK; }

extern "C" HRESULT WINAPI DllRegisterServer() { return S_OK; }
