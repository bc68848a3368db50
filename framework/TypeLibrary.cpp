/*
 * Finds the type library embedded in the module and registers, unregisters or reads it. The public
 * functions load it through LoadOwnTypeLib, whose empty result means either that there is no
 * library or that loading failed. Registration and removal tell these cases apart with
 * HasTypeLibResource.
 */
#include "framework/TypeLibrary.h"

#include <oleauto.h>
#include <string>
#include "framework/Bstr.h"
#include "framework/WinApp.h"

namespace {

HMODULE OwnModule() { return AfxGetInstanceHandle(); }

bool HasTypeLibResource() { return FindResourceW(OwnModule(), MAKEINTRESOURCEW(1), L"TYPELIB") != nullptr; }

std::wstring ModulePath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(OwnModule(), path, MAX_PATH);
    // A length equal to MAX_PATH means the path was cut short, so it is treated as a failure.
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

// The library loaded from the module's file, unregistered; empty when
// there is none.
CComPtr<ITypeLib> LoadOwnTypeLib() {
    CComPtr<ITypeLib> library;
    if (!HasTypeLibResource()) return library;
    const std::wstring path = ModulePath();
    // REGKIND_NONE keeps the load from writing to the registry, so merely reading the library
    // registers nothing.
    if (path.empty() || FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Out()))) library.Reset();
    return library;
}

}  // namespace

bool AfxRegisterTypeLib() {
    if (!HasTypeLibResource()) return true;
    CComPtr<ITypeLib> library = LoadOwnTypeLib();
    if (!library) return false;
    std::wstring path = ModulePath();
    return SUCCEEDED(RegisterTypeLib(library.Get(), &path[0], nullptr));
}

bool AfxUnregisterTypeLib() {
    CComPtr<ITypeLib> library = LoadOwnTypeLib();
    // Having no library is a success; having one that cannot be loaded is a failure.
    if (!library) return !HasTypeLibResource();
    TLIBATTR* attributes = nullptr;
    if (FAILED(library->GetLibAttr(&attributes)) || !attributes) return false;
    // The attributes belong to the library and are invalid after ReleaseTLibAttr, so a copy is
    // kept for the calls below.
    const TLIBATTR kept = *attributes;
    library->ReleaseTLibAttr(attributes);
    // Not registered is as good as removed (the platform reports it as a
    // failure of its own).
    CBstr registered;
    if (FAILED(QueryPathOfRegTypeLib(kept.guid, kept.wMajorVerNum, kept.wMinorVerNum, kept.lcid, registered.Out())))
        return true;
    return SUCCEEDED(UnRegisterTypeLib(kept.guid, kept.wMajorVerNum, kept.wMinorVerNum, kept.lcid, kept.syskind));
}

bool AfxGetTypeLibId(GUID& libraryId) {
    CComPtr<ITypeLib> library = LoadOwnTypeLib();
    TLIBATTR* attributes = nullptr;
    if (!library || FAILED(library->GetLibAttr(&attributes)) || !attributes) return false;
    libraryId = attributes->guid;
    library->ReleaseTLibAttr(attributes);
    return true;
}

CComPtr<ITypeInfo> AfxLoadTypeInfo(REFGUID typeId) {
    CComPtr<ITypeInfo> info;
    CComPtr<ITypeLib> library = LoadOwnTypeLib();
    if (library && FAILED(library->GetTypeInfoOfGuid(typeId, info.Out()))) info.Reset();
    return info;
}
