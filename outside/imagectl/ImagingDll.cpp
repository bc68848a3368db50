// imagectl.dll: the imaging control's class factory, self-registration and
// the exports COM asks for. No exception leaves an export or the factory.
#include <windows.h>
#include <ole2.h>
#include <shlwapi.h>
#include <new>
#include <string>
#include "framework/Handle.h"
#include "outside/imagectl/ImagingControl.h"
#include "outside/imagectl/ImagingFiles.h"
#include "outside/imagectl/ModuleLock.h"
#include "outside/imagectl/PictureView.h"

namespace {

const char kClassKey[] = "CLSID\\{00070000-B1BA-11CE-ABC6-F5B2E79D9E3F}";

class CImagingFactory : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The one factory is static: its references only keep the DLL.
    STDMETHODIMP_(ULONG) AddRef() override {
        ImagingModuleAddUser();
        return 2;
    }
    STDMETHODIMP_(ULONG) Release() override {
        ImagingModuleRemoveUser();
        return 1;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        try {
            auto* control = new CImagingControl();
            // Held for the question, so that a refused interface ends it.
            control->AddRef();
            const HRESULT hr = control->QueryInterface(iid, object);
            control->Release();
            return hr;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_UNEXPECTED;
        }
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        if (lock)
            ImagingModuleAddUser();
        else
            ImagingModuleRemoveUser();
        return S_OK;
    }
};

CImagingFactory theFactory;

bool SetText(HKEY root, const std::string& path, const char* name, const std::string& value) {
    const CRegKey key = AfxRegCreateKey(root, path, KEY_WRITE);
    return key && RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        SetImagingModule(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        UnregisterPictureView();
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(clsid, kImagingControlClsid)) return CLASS_E_CLASSNOTAVAILABLE;
    return theFactory.QueryInterface(iid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return ImagingModuleInUse() ? S_FALSE : S_OK; }

// The class under HKCR\CLSID: its name, this DLL as its in-process server
// (apartment threaded) and the mark of a control.
extern "C" HRESULT WINAPI DllRegisterServer() {
    try {
        char path[MAX_PATH] = {};
        const DWORD n = GetModuleFileNameA(ImagingModule(), path, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return SELFREG_E_CLASS;
        const std::string key = kClassKey;
        const bool done = SetText(HKEY_CLASSES_ROOT, key, nullptr, "Imaging Control") &&
                          SetText(HKEY_CLASSES_ROOT, key + "\\InprocServer32", nullptr, std::string(path, n)) &&
                          SetText(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "ThreadingModel", "Apartment") &&
                          static_cast<bool>(AfxRegCreateKey(HKEY_CLASSES_ROOT, key + "\\Control", KEY_WRITE));
        return done ? S_OK : SELFREG_E_CLASS;
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
    const DWORD result = SHDeleteKeyA(HKEY_CLASSES_ROOT, kClassKey);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}
