// imagectl.dll: the imaging control's class factory, self-registration and
// the exports COM asks for. No exception leaves an export or the factory.
#include <windows.h>
#include <ole2.h>
#include "outside/imagectl/ImagingControl.h"
#include "outside/imagectl/PictureView.h"
#include "outside/olecontrol/ControlModule.h"

namespace {

CControlFactory<CImagingControl> theFactory;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        ControlModuleSet(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        UnregisterPictureView();
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    return ControlModuleClassObject(clsid, kImagingControlClsid, theFactory, iid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return ControlModuleCanUnload(); }

extern "C" HRESULT WINAPI DllRegisterServer() { return ControlModuleRegister(kImagingControlClsid, "Imaging Control"); }

extern "C" HRESULT WINAPI DllUnregisterServer() { return ControlModuleUnregister(kImagingControlClsid); }
