// progressctl.dll: the progress-bar control's class factory,
// self-registration and the exports COM asks for. No exception leaves an
// export or the factory.
#include <windows.h>
#include <ole2.h>
#include "outside/olecontrol/ControlModule.h"
#include "outside/progressctl/ProgressControl.h"

namespace {

CControlFactory<CProgressControl> theFactory;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        ControlModuleSet(instance);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    return ControlModuleClassObject(clsid, kProgressControlClsid, theFactory, iid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return ControlModuleCanUnload(); }

extern "C" HRESULT WINAPI DllRegisterServer() {
    return ControlModuleRegister(kProgressControlClsid, "Progress Bar Control");
}

extern "C" HRESULT WINAPI DllUnregisterServer() { return ControlModuleUnregister(kProgressControlClsid); }
