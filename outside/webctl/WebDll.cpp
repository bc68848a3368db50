// webctl.dll: the browser control's class factory, self-registration and
// the exports COM asks for. No exception leaves an export or the factory.
#include <windows.h>
#include <ole2.h>
#include "outside/olecontrol/ControlModule.h"
#include "outside/webctl/PageView.h"
#include "outside/webctl/WebControl.h"

namespace {

CControlFactory<CWebControl> theFactory;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        ControlModuleSet(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        UnregisterPageView();
        UnregisterStepQueue();
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    return ControlModuleClassObject(clsid, kWebControlClsid, theFactory, iid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return ControlModuleCanUnload(); }

extern "C" HRESULT WINAPI DllRegisterServer() { return ControlModuleRegister(kWebControlClsid, "Web Browser"); }

extern "C" HRESULT WINAPI DllUnregisterServer() { return ControlModuleUnregister(kWebControlClsid); }
