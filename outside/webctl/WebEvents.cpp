/*
 * Keeps the sinks of the control's events in a map by cookie and passes events on to them. Advise
 * stores a sink's dispatch pointer and hands out the cookie that Unadvise erases it by. Fire works
 * through a copy of the map in cookie order, which is the order of advising. The point has no
 * reference count of its own, since the container's count covers both.
 */
#include "outside/webctl/WebEvents.h"

#include <olectl.h>
#include <new>
#include <vector>

const IID kWebEventsIid = {0xEAB22AC2, 0x30C1, 0x11CF, {0xA7, 0xEB, 0x00, 0x00, 0xC0, 0x5B, 0xAE, 0x0B}};

void CWebEventPoint::Fire(DISPID id, VARIANT* args, UINT count) {
    // A sink may unadvise itself, or another, while it is called.
    std::vector<CComPtr<IDispatch>> sinks;
    try {
        for (const auto& sink : m_sinks) sinks.push_back(sink.second.Copy());
    } catch (const std::bad_alloc&) {
        // No sink has been called yet, so when memory runs out the event reaches none of them
        // rather than some.
        return;
    }
    for (const auto& sink : sinks) {
        DISPPARAMS params = {args, nullptr, count, 0};
        sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
}

STDMETHODIMP CWebEventPoint::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPoint)) {
        *object = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CWebEventPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = kWebEventsIid;
    return S_OK;
}

STDMETHODIMP CWebEventPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container) return E_POINTER;
    // The caller owns this reference and has to release it.
    m_container.AddRef();
    *container = &m_container;
    return S_OK;
}

STDMETHODIMP CWebEventPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    // The events' own interface, or plain IDispatch from a generic sink.
    CComPtr<IDispatch> dispatch;
    if (FAILED(sink->QueryInterface(kWebEventsIid, dispatch.OutVoid())) || !dispatch)
        if (FAILED(sink->QueryInterface(IID_IDispatch, dispatch.OutVoid())) || !dispatch)
            return CONNECT_E_CANNOTCONNECT;
    try {
        // If this throws, m_nextCookie stays as it was and the caller keeps cookie 0, which is not
        // the number of a stored sink because counting starts at 1.
        m_sinks.emplace(m_nextCookie, std::move(dispatch));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    *cookie = m_nextCookie++;
    return S_OK;
}

STDMETHODIMP CWebEventPoint::Unadvise(DWORD cookie) {
    // erase returns 0 for a cookie that is unknown or already removed, so a second Unadvise with
    // the same one fails.
    return m_sinks.erase(cookie) ? S_OK : CONNECT_E_NOCONNECTION;
}

STDMETHODIMP CWebEventPoint::EnumConnections(IEnumConnections** connections) {
    if (connections) *connections = nullptr;
    return E_NOTIMPL;
}
