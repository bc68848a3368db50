#include "framework/ControlEvents.h"

#include <new>

// The COM object the control calls: an IDispatch that also answers to the
// event interface's id, with a reference count of its own since the
// control may hold it longer than its owner lives.
class CControlEvents::CSink final : public IDispatch {
public:
    CSink(REFIID events, Handler handler) : m_events(events), m_handler(std::move(handler)) {}
    CSink(const CSink&) = delete;
    CSink& operator=(const CSink&) = delete;

    void Detach() { m_handler = nullptr; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, m_events)) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG references = InterlockedDecrement(&m_references);
        if (references == 0) delete this;
        return static_cast<ULONG>(references);
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        if (result) VariantInit(result);
        if (!m_handler) return S_OK;
        DISPPARAMS none = {};
        // The handler may unadvise, which lets go of this sink and of the
        // handler: both are kept until it returns.
        const CComPtr<CSink> self = CComPtr<CSink>::CopyOf(this);
        try {
            const Handler handler = m_handler;
            handler(id, params ? *params : none);
        } catch (...) {
            // The control fired; what the handler failed at is no failure of
            // the control's call.
        }
        return S_OK;
    }

private:
    ~CSink() = default;

    LONG m_references = 1;
    IID m_events;
    Handler m_handler;
};

CControlEvents::CControlEvents() = default;

CControlEvents::~CControlEvents() { Unadvise(); }

bool CControlEvents::Advise(IUnknown* control, REFIID events, Handler handler) {
    Unadvise();
    if (!control) return false;
    CComPtr<IConnectionPointContainer> container;
    if (FAILED(control->QueryInterface(IID_IConnectionPointContainer, container.OutVoid())) || !container)
        return false;
    CComPtr<IConnectionPoint> point;
    if (FAILED(container->FindConnectionPoint(events, point.Out())) || !point) return false;
    CComPtr<CSink> sink(new (std::nothrow) CSink(events, std::move(handler)));
    if (!sink) return false;
    DWORD cookie = 0;
    if (FAILED(point->Advise(sink.Get(), &cookie)) || cookie == 0) {
        sink->Detach();
        return false;
    }
    m_point = std::move(point);
    m_sink = std::move(sink);
    m_cookie = cookie;
    return true;
}

void CControlEvents::Unadvise() {
    if (m_sink) m_sink->Detach();
    if (m_point && m_cookie) m_point->Unadvise(m_cookie);
    m_cookie = 0;
    m_point.Reset();
    m_sink.Reset();
}
