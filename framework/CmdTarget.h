#pragma once

#include <windows.h>
#include <ole2.h>
#include "framework/ComPtr.h"
#include "framework/DispatchMap.h"
#include "framework/Object.h"

// An object that takes commands and, through IDispatch, automation calls
// from its class's dispatch table. Its reference count starts at zero; the
// last Release calls OnFinalRelease, which deletes the object.
class CCmdTarget : public CObject, public IDispatch {
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    IDispatch* GetIDispatch(bool addRef);

    // A menu or toolbar command: TRUE when this object handled it.
    virtual BOOL OnCmdMsg(UINT id);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError) override;

protected:
    // The type information GetTypeInfo hands out: a client can then read
    // the members and their ids, not only call them. None by default.
    void SetTypeInfo(CComPtr<ITypeInfo> info) { m_typeInfo = std::move(info); }
    virtual void OnFinalRelease();
    // The class's automation members; none by default.
    virtual const CDispatchMap& GetDispatchMap() const;

private:
    HRESULT InvokeTyped(const CDispEntry& entry, WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argError);
    HRESULT InvokeVariant(const CDispEntry& entry, WORD flags, DISPPARAMS* params, VARIANT* result);

    LONG m_refs = 0;
    CComPtr<ITypeInfo> m_typeInfo;
};
