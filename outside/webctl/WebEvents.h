#pragma once

#include <windows.h>
#include <ocidl.h>
#include <map>
#include "framework/ComPtr.h"

extern const IID kWebEventsIid;

// The connection point of the control's events (a dispatch interface):
// any number of sinks, each an IDispatch, called in the order they were
// advised. Its references are its container's; no method throws.
class CWebEventPoint : public IConnectionPoint {
public:
    explicit CWebEventPoint(IConnectionPointContainer& container) : m_container(container) {}
    CWebEventPoint(const CWebEventPoint&) = delete;
    CWebEventPoint& operator=(const CWebEventPoint&) = delete;

    // Calls every sink advised now with these arguments (last first, as
    // DISPPARAMS holds them); a sink that fails or goes meanwhile is passed over.
    void Fire(DISPID id, VARIANT* args, UINT count);

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return m_container.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_container.Release(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

private:
    IConnectionPointContainer& m_container;
    std::map<DWORD, CComPtr<IDispatch>> m_sinks;
    DWORD m_nextCookie = 1;
};
