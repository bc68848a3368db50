/*
 * Calls automation objects by dispatch id. An object is created from a ProgID, taken from an
 * earlier result or handed in, and every call then goes through InvokeHelper, which packs the
 * arguments and turns failing statuses into exceptions. AfxGetActiveDispatch returns its status
 * instead of throwing, so a caller can treat a missing object as an ordinary answer. COM has to be
 * initialised on the calling thread beforehand.
 */
#include "framework/OleDispatchDriver.h"

#include "framework/Bstr.h"
#include "framework/OleException.h"
#include "framework/Text.h"

CLSID AfxClsidFromProgId(const std::string& progId) {
    CLSID clsid;
    const HRESULT hr = CLSIDFromProgID(AfxWide(progId).c_str(), &clsid);
    if (FAILED(hr)) throw COleException(hr);
    return clsid;
}

HRESULT AfxGetActiveDispatch(REFCLSID clsid, CComPtr<IDispatch>& dispatch) {
    // Emptied first, so a failure never leaves the caller with an older object.
    dispatch.Reset();
    CComPtr<IUnknown> running;
    HRESULT hr = GetActiveObject(clsid, nullptr, running.Out());
    if (FAILED(hr)) return hr;
    if (!running) return MK_E_UNAVAILABLE;
    hr = running->QueryInterface(IID_IDispatch, dispatch.OutVoid());
    // A server may report success and still give no pointer; that becomes a failure, so a caller
    // who checks only the status never gets null.
    if (SUCCEEDED(hr) && !dispatch) hr = E_NOINTERFACE;
    return hr;
}

void COleDispatchDriver::CreateDispatch(const std::string& progId) {
    // The old object goes before the new one is tried: when creation throws, the driver is left
    // empty.
    ReleaseDispatch();
    const CLSID clsid = AfxClsidFromProgId(progId);
    CComPtr<IDispatch> dispatch;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch, dispatch.OutVoid());
    if (FAILED(hr)) throw COleException(hr);
    m_dispatch = std::move(dispatch);
}

bool COleDispatchDriver::AttachDispatchOf(const CVariant& value) {
    ReleaseDispatch();
    const VARIANT* v = value.Get();
    // Only a plain VT_DISPATCH counts; an IUnknown or a by-reference value is turned down, and the
    // object held before is gone by then.
    if (v->vt != VT_DISPATCH || !v->pdispVal) return false;
    m_dispatch = CComPtr<IDispatch>::CopyOf(v->pdispVal);
    return true;
}

CVariant COleDispatchDriver::InvokeHelper(DISPID id, WORD flags, const std::vector<CVariant>& args) {
    if (!m_dispatch) throw COleException(E_UNEXPECTED);
    // IDispatch takes the arguments last first; shallow views of the
    // caller's values, which stay theirs.
    std::vector<VARIANT> reversed(args.size());
    // For arguments a, b, c the array becomes c, b, a: reversed[0] is args[2]. A plain VARIANT has
    // no destructor, so the copies free nothing.
    for (size_t i = 0; i < args.size(); ++i) reversed[i] = *args[args.size() - 1 - i].Get();
    DISPPARAMS params = {};
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<UINT>(reversed.size());
    DISPID named = DISPID_PROPERTYPUT;
    // In a property put the new value has to be named DISPID_PROPERTYPUT. Named arguments come
    // first in the array, and the value, given last by the caller, is at index 0 after the
    // reversal.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    CVariant result;
    EXCEPINFO exception = {};
    UINT argError = 0;
    const HRESULT hr =
        m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result.Get(), &exception, &argError);
    if (hr == DISP_E_EXCEPTION) {
        // A server may put off filling in the error details until asked, so this has to run before
        // the strings are read.
        if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
        const CBstr source(exception.bstrSource), description(exception.bstrDescription),
            helpFile(exception.bstrHelpFile);
        // Servers report either wCode or scode; when scode is zero, the general DISP_E_EXCEPTION
        // stands in as the status.
        COleDispatchException error(description.Narrow(), exception.wCode,
                                    exception.scode ? exception.scode : DISP_E_EXCEPTION);
        error.m_strSource = source.Narrow();
        throw error;
    }
    if (FAILED(hr)) throw COleException(hr);
    return result;
}

CVariant COleDispatchDriver::GetProperty(DISPID id) { return InvokeHelper(id, DISPATCH_PROPERTYGET); }

void COleDispatchDriver::SetProperty(DISPID id, const CVariant& value) {
    InvokeHelper(id, DISPATCH_PROPERTYPUT, {value});
}
