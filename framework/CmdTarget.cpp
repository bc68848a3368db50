/*
 * Implements IDispatch over the table each class supplies through GetDispatchMap. A client turns a
 * name into an id with GetIDsOfNames and passes it to Invoke, which finds the entry and takes one
 * of two paths: typed entries get arguments converted to their declared types, the others get
 * plain copies of what was passed. What a member throws comes back as DISP_E_EXCEPTION with the
 * details in EXCEPINFO. The reference count decides the object's life.
 */
#include "framework/CmdTarget.h"

#include <exception>
#include <vector>
#include "framework/OleException.h"
#include "framework/Text.h"
#include "framework/WinApp.h"

namespace {

HRESULT Raise(EXCEPINFO* exception, const std::string& description, WORD code, SCODE sc) {
    if (exception) {
        *exception = EXCEPINFO{};
        const CWinApp* app = AfxGetApp();
        exception->bstrSource = SysAllocString(AfxWide(app ? app->m_pszAppName : "").c_str());
        exception->bstrDescription = SysAllocString(AfxWide(description).c_str());
        // EXCEPINFO carries either a code or a status, not both.
        exception->wCode = code;
        // With code 1004 the status is 0; with code 0 the status is sc.
        exception->scode = code ? 0 : sc;
    }
    return DISP_E_EXCEPTION;
}

}  // namespace

IDispatch* CCmdTarget::GetIDispatch(bool addRef) {
    if (addRef) AddRef();
    return this;
}

BOOL CCmdTarget::OnCmdMsg(UINT) { return FALSE; }

// The object must have come from new. One that is a member of another object must not have its
// count brought back to zero through Release.
void CCmdTarget::OnFinalRelease() { delete this; }

// Classes that do not override this share one empty table, so no name or id is found in it.
const CDispatchMap& CCmdTarget::GetDispatchMap() const {
    static const CDispatchMap none;
    return none;
}

HRESULT CCmdTarget::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CCmdTarget::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

ULONG CCmdTarget::Release() {
    const LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0) {
        try {
            OnFinalRelease();
        } catch (...) {
            // Nothing can be told to a caller that just let go.
        }
    }
    // The local value is returned because the object may already be deleted, and m_refs with it.
    return static_cast<ULONG>(refs);
}

HRESULT CCmdTarget::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = m_typeInfo ? 1 : 0;
    return S_OK;
}

HRESULT CCmdTarget::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (!m_typeInfo) return E_NOTIMPL;
    if (index != 0) return DISP_E_BADINDEX;
    *info = m_typeInfo.Copy().Detach();
    return S_OK;
}

HRESULT CCmdTarget::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    ids[0] = GetDispatchMap().IdOf(names[0]);
    // The members take their arguments by position only.
    for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    // When argument names are asked for too, ids[0] is still filled in, but the result is
    // DISP_E_UNKNOWNNAME.
    return ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT CCmdTarget::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, UINT* argError) {
    const CDispEntry* entry = GetDispatchMap().Find(id);
    if (!entry) return DISP_E_MEMBERNOTFOUND;
    // No C++ exception may cross the COM boundary. The first matching handler wins, so the
    // dispatch exception, which brings its own code and description, is tried ahead of the others.
    try {
        return entry->call ? InvokeTyped(*entry, flags, params, result, argError)
                           : InvokeVariant(*entry, flags, params, result);
    } catch (const COleDispatchException& e) {
        return Raise(exception, e.m_strDescription, e.m_wCode, e.m_scError);
    } catch (const COleException& e) {
        return Raise(exception, e.GetErrorMessage(), 0, e.m_sc);
    } catch (const CException& e) {
        return Raise(exception, e.GetErrorMessage(), 0, E_FAIL);
    } catch (const std::exception& e) {
        return Raise(exception, e.what(), 0, E_FAIL);
    } catch (...) {
        return Raise(exception, "Unexpected failure in an automation member.", 0, E_UNEXPECTED);
    }
}

HRESULT CCmdTarget::InvokeTyped(const CDispEntry& entry, WORD flags, DISPPARAMS* params, VARIANT* result,
                                UINT* argError) {
    // Either flag will do, since some clients set both when their syntax cannot tell a method call
    // from a property read.
    if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
    const UINT given = params ? params->cArgs : 0;
    if (params && params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    if (given != entry.paramTypes.size()) return DISP_E_BADPARAMCOUNT;
    // rgvarg holds the arguments last first; scripts pass variables by
    // reference and literals in whatever type they parsed.
    std::vector<CVariant> args(given);
    for (UINT i = 0; i < given; ++i) {
        // With three arguments, args[0] is read from rgvarg[2] and args[2] from rgvarg[0].
        const UINT from = given - 1 - i;
        CVariant direct;
        // The reference is followed first, so the conversion works on a value of the object's own
        // and the caller's variable stays unchanged.
        HRESULT hr = VariantCopyInd(direct.Get(), &params->rgvarg[from]);
        if (SUCCEEDED(hr)) hr = VariantChangeType(args[i].Get(), direct.Get(), 0, entry.paramTypes[i]);
        if (FAILED(hr)) {
            // The position reported is the index in rgvarg, as the caller laid it out, not the
            // left-to-right place.
            if (argError) *argError = from;
            return DISP_E_TYPEMISMATCH;
        }
    }
    // Shallow views of the coerced values, which args keeps owning.
    std::vector<VARIANT> plain;
    for (auto& arg : args) plain.push_back(*arg.Get());
    CVariant value;
    entry.call(*this, plain.data(), *value.Get());
    // The caller's result is written only after the member has returned, so it is untouched when
    // the member throws.
    if (result) value.Detach(result);
    return S_OK;
}

HRESULT CCmdTarget::InvokeVariant(const CDispEntry& entry, WORD flags, DISPPARAMS* params, VARIANT* result) {
    const UINT given = params ? params->cArgs : 0;
    const UINT named = params ? params->cNamedArgs : 0;
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        // The value assigned is the one named argument, DISPID_PROPERTYPUT.
        if (!entry.put) return DISP_E_MEMBERNOTFOUND;
        // Exactly one value is accepted, so a property assigned with an index as well is refused.
        if (given != 1 || named != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) return DISP_E_BADPARAMCOUNT;
        CVariant value;
        const HRESULT hr = VariantCopyInd(value.Get(), &params->rgvarg[0]);
        if (FAILED(hr)) return hr;
        entry.put(*this, value);
        return S_OK;
    }
    if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) || !entry.get) return DISP_E_MEMBERNOTFOUND;
    if (named != 0) return DISP_E_NONAMEDARGS;
    std::vector<CVariant> args(given);
    for (UINT i = 0; i < given; ++i) {
        // Arguments are put in left-to-right order as in InvokeTyped, but their types and number
        // are not checked here; the member receives whatever was passed.
        const HRESULT hr = VariantCopyInd(args[i].Get(), &params->rgvarg[given - 1 - i]);
        if (FAILED(hr)) return hr;
    }
    CVariant value = entry.get(*this, CDispArgs(std::move(args)));
    if (result) value.Detach(result);
    return S_OK;
}
