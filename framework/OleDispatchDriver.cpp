#include "framework/OleDispatchDriver.h"

#include "framework/OleException.h"

COleDispatchDriver::COleDispatchDriver(IDispatch* dispatch, bool autoRelease)
    : m_lpDispatch(dispatch), m_bAutoRelease(autoRelease) {}

void COleDispatchDriver::CreateDispatch(const std::string& progId) {
    ReleaseDispatch();
    wchar_t wide[256] = {};
    MultiByteToWideChar(CP_ACP, 0, progId.c_str(), -1, wide, 255);
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(wide, &clsid);
    if (FAILED(hr)) throw COleException(hr);
    IDispatch* dispatch = nullptr;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    if (FAILED(hr)) throw COleException(hr);
    AttachDispatch(dispatch, true);
}

void COleDispatchDriver::AttachDispatch(IDispatch* dispatch, bool autoRelease) {
    ReleaseDispatch();
    m_lpDispatch = dispatch;
    m_bAutoRelease = autoRelease;
}

void COleDispatchDriver::ReleaseDispatch() {
    if (m_lpDispatch && m_bAutoRelease) m_lpDispatch->Release();
    m_lpDispatch = nullptr;
}

bool COleDispatchDriver::AttachDispatchOf(const CVariant& value) {
    ReleaseDispatch();
    const VARIANT* v = value.Get();
    if (v->vt != VT_DISPATCH || !v->pdispVal) return false;
    v->pdispVal->AddRef();
    AttachDispatch(v->pdispVal, true);
    return true;
}

CVariant COleDispatchDriver::InvokeHelper(DISPID id, WORD flags, const std::vector<CVariant>& args) {
    if (!m_lpDispatch) throw COleException(E_UNEXPECTED);
    // IDispatch takes the arguments last first; shallow views of the
    // caller's values, which stay theirs.
    std::vector<VARIANT> reversed(args.size());
    for (size_t i = 0; i < args.size(); ++i) reversed[i] = *args[args.size() - 1 - i].Get();
    DISPPARAMS params = {};
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<UINT>(reversed.size());
    DISPID named = DISPID_PROPERTYPUT;
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    CVariant result;
    EXCEPINFO exception = {};
    UINT argError = 0;
    const HRESULT hr = m_lpDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result.Get(),
                                            &exception, &argError);
    if (hr == DISP_E_EXCEPTION) {
        if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
        COleDispatchException error(AfxNarrow(exception.bstrDescription), exception.wCode,
                                    exception.scode ? exception.scode : DISP_E_EXCEPTION);
        error.m_strSource = AfxNarrow(exception.bstrSource);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        throw error;
    }
    if (FAILED(hr)) throw COleException(hr);
    return result;
}

CVariant COleDispatchDriver::GetProperty(DISPID id) { return InvokeHelper(id, DISPATCH_PROPERTYGET); }

void COleDispatchDriver::SetProperty(DISPID id, const CVariant& value) {
    InvokeHelper(id, DISPATCH_PROPERTYPUT, {value});
}
