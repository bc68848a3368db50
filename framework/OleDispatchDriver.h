#pragma once

#include <windows.h>
#include <ole2.h>
#include <string>
#include <vector>
#include "framework/ComPtr.h"
#include "framework/Variant.h"

// The client side of an automation object: holds one IDispatch and calls
// its members by dispatch id. Failures raise COleException, or
// COleDispatchException when the server raised an automation exception.
class COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    explicit COleDispatchDriver(CComPtr<IDispatch> dispatch) : m_dispatch(std::move(dispatch)) {}
    COleDispatchDriver(COleDispatchDriver&&) = default;
    COleDispatchDriver& operator=(COleDispatchDriver&&) = default;

    // A new object of the class with this ProgID, from whatever server COM
    // finds for it.
    void CreateDispatch(const std::string& progId);
    void AttachDispatch(CComPtr<IDispatch> dispatch) { m_dispatch = std::move(dispatch); }
    void ReleaseDispatch() { m_dispatch.Reset(); }
    // Takes a reference to the object a result holds; false, and nothing
    // attached, when it holds none.
    bool AttachDispatchOf(const CVariant& value);

    // The object called, still owned here; null when none is attached.
    IDispatch* GetDispatch() const { return m_dispatch.Get(); }
    explicit operator bool() const { return static_cast<bool>(m_dispatch); }

    // Arguments in the member's order; the result, empty for none.
    CVariant InvokeHelper(DISPID id, WORD flags, const std::vector<CVariant>& args = {});
    CVariant GetProperty(DISPID id);
    void SetProperty(DISPID id, const CVariant& value);

private:
    CComPtr<IDispatch> m_dispatch;
};

// The class a ProgID names; COleException when it is not registered.
CLSID AfxClsidFromProgId(const std::string& progId);

// The object of that class that a server entered in the running object
// table, as IDispatch. The failing status when there is none or it takes
// no automation calls.
HRESULT AfxGetActiveDispatch(REFCLSID clsid, CComPtr<IDispatch>& dispatch);
