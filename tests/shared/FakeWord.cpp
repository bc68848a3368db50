#include "tests/shared/FakeWord.h"

#include "framework/Text.h"

namespace {

const DISPID kWordBasicProperty = 1;
const DISPID kVisibleProperty = 0x17;
const DISPID kToolsMacro = 0xD7;
const DISPID kFileNew = 79;
const DISPID kFileOpen = 80;
const DISPID kInsertPicture = 163;
const DISPID kWindowCount = 32826;

std::string ArgumentText(const VARIANT& v) {
    switch (v.vt) {
    case VT_BSTR:
        return v.bstrVal ? AfxNarrow(v.bstrVal, static_cast<int>(SysStringLen(v.bstrVal))) : "";
    case VT_BOOL:
        return v.boolVal == VARIANT_TRUE ? "true" : v.boolVal == VARIANT_FALSE ? "false" : "bad bool";
    case VT_I2:
        return std::to_string(v.iVal);
    case VT_I4:
        return std::to_string(v.lVal);
    default:
        return "?";
    }
}

// IUnknown for one interface, counted, deleting itself at the last release.
template <class Interface>
class CFakeUnknown : public Interface {
public:
    virtual ~CFakeUnknown() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(Interface))) {
            *object = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0) delete this;
        return static_cast<ULONG>(refs);
    }

private:
    LONG m_refs = 0;
};

class CFakeDispatch : public CFakeUnknown<IDispatch> {
public:
    CFakeDispatch(CFakeWordLog& log, bool application) : m_log(log), m_application(application) {}

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT*) override {
        CFakeWordLog::Call call{id, flags, {}};
        for (UINT i = params ? params->cArgs : 0; i > 0; --i)
            call.arguments.push_back({params->rgvarg[i - 1].vt, ArgumentText(params->rgvarg[i - 1])});
        m_log.calls.push_back(call);
        if (m_application) {
            if (id == kVisibleProperty && (flags & DISPATCH_PROPERTYPUT) && params && params->cArgs == 1) {
                m_log.visible = params->rgvarg[0].vt == VT_BOOL && params->rgvarg[0].boolVal == VARIANT_TRUE;
                return S_OK;
            }
            if (id == kWordBasicProperty && (flags & DISPATCH_PROPERTYGET) && result) {
                VariantInit(result);
                result->vt = VT_DISPATCH;
                result->pdispVal = MakeFakeWordBasic(m_log).Detach();
                return S_OK;
            }
            return DISP_E_MEMBERNOTFOUND;
        }
        if (id != kToolsMacro && id != kFileNew && id != kFileOpen && id != kInsertPicture && id != kWindowCount)
            return DISP_E_MEMBERNOTFOUND;
        if (m_log.onCall) m_log.onCall(call);
        if (id == m_log.raiseMember && (m_log.raiseCode || m_log.raiseStatus) && exception) {
            *exception = EXCEPINFO{};
            exception->wCode = m_log.raiseCode;
            exception->scode = m_log.raiseStatus;
            exception->bstrDescription = SysAllocString(AfxWide(m_log.raiseDescription).c_str());
            return DISP_E_EXCEPTION;
        }
        if (id == kWindowCount && result) {
            VariantInit(result);
            result->vt = VT_I2;
            result->iVal = m_log.windowCount;
        }
        return S_OK;
    }

private:
    CFakeWordLog& m_log;
    bool m_application;
};

class CFakeFactory : public CFakeUnknown<IClassFactory> {
public:
    CFakeFactory(CFakeWordClass::Kind kind, CFakeWordLog& log) : m_kind(kind), m_log(log) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        CComPtr<IDispatch> made = m_kind == CFakeWordClass::Kind::Application ? MakeFakeWordApplication(m_log)
                                                                                : MakeFakeWordBasic(m_log);
        ++m_log.created;
        return made->QueryInterface(iid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    CFakeWordClass::Kind m_kind;
    CFakeWordLog& m_log;
};

}  // namespace

CComPtr<IDispatch> MakeFakeWordBasic(CFakeWordLog& log) {
    return CComPtr<IDispatch>::CopyOf(new CFakeDispatch(log, false));
}

CComPtr<IDispatch> MakeFakeWordApplication(CFakeWordLog& log) {
    return CComPtr<IDispatch>::CopyOf(new CFakeDispatch(log, true));
}

CFakeWordClass::CFakeWordClass(REFCLSID clsid, Kind kind, CFakeWordLog& log) {
    CComPtr<IClassFactory> factory = CComPtr<IClassFactory>::CopyOf(new CFakeFactory(kind, log));
    if (FAILED(CoRegisterClassObject(clsid, factory.Get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &m_cookie)))
        m_cookie = 0;
}

CFakeWordClass::~CFakeWordClass() {
    if (m_cookie) CoRevokeClassObject(m_cookie);
}
