#pragma once

#include <windows.h>
#include <ole2.h>
#include <new>
#include <string>

// The module of a stand-in control DLL: who uses it, where it lies, and
// the class registration every such DLL writes.
void ControlModuleSet(HINSTANCE instance);
HINSTANCE ControlModule();
void ControlModuleAddUser();
void ControlModuleRemoveUser();
// S_FALSE while an object lives or a lock is held, else S_OK.
HRESULT ControlModuleCanUnload();
// The module's own path with its extension replaced (".ini", ".log"):
// settings and journals sit beside the DLL, so that each test's copy has
// its own. Empty when the path is unknown.
std::string ControlModuleFileBeside(const char* extension);
// One line appended to the journal beside the module (".log") at once.
void ControlModuleJournal(const std::string& line);

// DllGetClassObject of a module serving one class through this factory.
HRESULT ControlModuleClassObject(REFCLSID asked, REFCLSID served, IClassFactory& factory, REFIID iid,
                                 void** object);

// HKCR\CLSID\{clsid}: its name, this module as its apartment-threaded
// in-process server and the mark of a control.
HRESULT ControlModuleRegister(REFCLSID clsid, const std::string& name);
HRESULT ControlModuleUnregister(REFCLSID clsid);

// The class factory of one control class Control (default-constructed,
// reference counted through AddRef/Release, deleting itself).
template <class Control>
class CControlFactory : public IClassFactory {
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
    // The one factory is static: its references only keep the module.
    STDMETHODIMP_(ULONG) AddRef() override {
        ControlModuleAddUser();
        return 2;
    }
    STDMETHODIMP_(ULONG) Release() override {
        ControlModuleRemoveUser();
        return 1;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        try {
            auto* control = new Control();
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
            ControlModuleAddUser();
        else
            ControlModuleRemoveUser();
        return S_OK;
    }
};
