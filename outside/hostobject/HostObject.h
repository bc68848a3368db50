#pragma once

#include <windows.h>
#include <ole2.h>
#include <string>
#include <utility>
#include "framework/CmdTarget.h"
#include "framework/ComPtr.h"
#include "framework/OleException.h"
#include "framework/Variant.h"

// An object of the host's object model. Clients in other processes hold
// it through connections that COM reports here: when the last connection
// to any object of the process goes, the host ends, unless a user has it
// on screen. Each class states the published dispatch ids of its members
// in its own table, apart from the driver's and the tests' on purpose:
// each checks the others.
class CHostObject : public CCmdTarget, public IExternalConnection {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return CCmdTarget::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CCmdTarget::Release(); }

    DWORD STDMETHODCALLTYPE AddConnection(DWORD type, DWORD reserved) override;
    DWORD STDMETHODCALLTYPE ReleaseConnection(DWORD type, DWORD reserved, BOOL lastReleaseCloses) override;

    // The object as a variant result, with a reference of its own.
    CVariant AsVariant() { return CVariant::FromDispatch(GetIDispatch(false)); }

    // The host's own object behind an argument, or null when it is none of
    // this process's or not of that class.
    template <class T>
    static T* FromVariant(const CVariant& value) {
        return value.Type() == VT_DISPATCH ? dynamic_cast<T*>(Own(value.ToDispatch())) : nullptr;
    }

private:
    static CHostObject* Own(IDispatch* object);
};

// Called when the last client connection of the process has gone, on
// whatever thread COM reports it.
void HostOnLastConnection();

// A new host object and the caller's reference to it: an object starts
// with none, so the first is taken here.
template <class T, class... A>
CComPtr<T> NewHostObject(A&&... args) {
    return CComPtr<T>::CopyOf(new T(std::forward<A>(args)...));
}

// A failure of the host, as its automation callers see it.
[[noreturn]] inline void HostError(const std::string& description) {
    throw COleDispatchException(description, 1004);
}
