// addressctl.dll: the address-book control's class factory, self-registration
// and the exports COM asks for. No exception leaves an export.
#include <windows.h>
#include <ole2.h>
#include "outside/addressctl/AddressControl.h"
#include "outside/olecontrol/ControlModule.h"

namespace {

CControlFactory<CAddressControl> theFactory;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        ControlModuleSet(instance);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    return ControlModuleClassObject(clsid, kAddressControlClsid, theFactory, iid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return ControlModuleCanUnload(); }

extern "C" HRESULT WINAPI DllRegisterServer() { return ControlModuleRegister(kAddressControlClsid, "Address Book Control"); }

extern "C" HRESULT WINAPI DllUnregisterServer() { return ControlModuleUnregister(kAddressControlClsid); }
