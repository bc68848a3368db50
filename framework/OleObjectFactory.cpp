/*
 * Publishes automation classes to COM clients and maintains their registry entries. Each factory
 * enters one shared list when constructed and leaves it when destroyed, and the static functions
 * walk that list. The registry entries tell COM which program to start, while Register offers the
 * class from the process already running and keeps a cookie that Revoke gives back. A client's
 * request then arrives at CreateInstance, which calls the creator function passed to the
 * constructor.
 */
#include "framework/OleObjectFactory.h"

#include <shlwapi.h>
#include <algorithm>
#include <vector>
#include "framework/CmdTarget.h"
#include "framework/Handle.h"
#include "framework/Text.h"
#include "framework/TypeLibrary.h"
#include "framework/OleLock.h"

namespace {

// Built on first use, so a factory that is a global object can enter the list whatever the
// initialization order of the source files.
std::vector<COleObjectFactory*>& Factories() {
    static std::vector<COleObjectFactory*> factories;
    return factories;
}

bool SetText(const std::string& path, const std::string& value) {
    const CRegKey key = AfxRegCreateKey(HKEY_CLASSES_ROOT, path, KEY_SET_VALUE);
    // The size includes the terminating zero, as REG_SZ data requires: "ABC" is written as 4
    // bytes.
    return key && RegSetValueExA(key.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

bool DeleteTree(const std::string& path) {
    const DWORD rc = SHDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str());
    // A key that does not exist counts as deleted, so unregistering twice still succeeds.
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

std::string ProgramPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

}  // namespace

std::string AfxClsidText(REFCLSID clsid) {
    // The braced form takes 38 characters and a terminator, 39 in all, so 40 is enough.
    wchar_t wide[40] = {};
    StringFromGUID2(clsid, wide, 40);
    return AfxNarrow(wide, lstrlenW(wide));
}

COleObjectFactory::COleObjectFactory(REFCLSID clsid, Creator create, bool multiInstance, const std::string& progId,
                                     const std::string& displayName)
    : m_clsid(clsid),
      m_create(std::move(create)),
      m_multiInstance(multiInstance),
      m_progId(progId),
      m_displayName(displayName.empty() ? progId : displayName) {
    Factories().push_back(this);
}

COleObjectFactory::~COleObjectFactory() {
    // COM must let go of its pointer to this object before the object disappears.
    Revoke();
    auto& all = Factories();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool COleObjectFactory::Register() {
    // A nonzero cookie means the class is already on offer, so a repeated call changes nothing.
    if (m_cookie) return true;
    // A single-use registration serves one client request; the next one makes COM start another
    // process.
    const DWORD use = m_multiInstance ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE;
    return SUCCEEDED(CoRegisterClassObject(m_clsid, this, CLSCTX_LOCAL_SERVER, use, &m_cookie));
}

void COleObjectFactory::Revoke() {
    if (m_cookie) CoRevokeClassObject(m_cookie);
    m_cookie = 0;
}

bool COleObjectFactory::UpdateRegistry() const {
    const std::string clsidKey = "CLSID\\" + AfxClsidText(m_clsid);
    // The chain stops at the first write that fails. The quotes keep a program path with spaces in
    // one piece.
    const bool written = SetText(clsidKey, m_displayName) &&
                         SetText(clsidKey + "\\LocalServer32", "\"" + ProgramPath() + "\"") &&
                         SetText(clsidKey + "\\ProgID", m_progId) && SetText(m_progId, m_displayName) &&
                         SetText(m_progId + "\\CLSID", AfxClsidText(m_clsid));
    // Where a client finds the class's members described.
    GUID library{};
    return written && (!AfxGetTypeLibId(library) || SetText(clsidKey + "\\TypeLib", AfxClsidText(library)));
}

bool COleObjectFactory::Unregister() const {
    const bool clsid = DeleteTree("CLSID\\" + AfxClsidText(m_clsid));
    // Runs even if the first deletion failed; the results are combined afterwards.
    const bool progId = DeleteTree(m_progId);
    return clsid && progId;
}

bool COleObjectFactory::RegisterAll() {
    bool all = true;
    // The call stands left of &&, so one failure does not keep the remaining factories from being
    // registered.
    for (COleObjectFactory* factory : Factories()) all = factory->Register() && all;
    return all;
}

void COleObjectFactory::RevokeAll() {
    for (COleObjectFactory* factory : Factories()) factory->Revoke();
}

bool COleObjectFactory::UpdateRegistryAll() {
    bool all = true;
    for (COleObjectFactory* factory : Factories()) all = factory->UpdateRegistry() && all;
    return AfxRegisterTypeLib() && all;
}

bool COleObjectFactory::UnregisterAll() {
    bool all = true;
    for (COleObjectFactory* factory : Factories()) all = factory->Unregister() && all;
    return AfxUnregisterTypeLib() && all;
}

HRESULT COleObjectFactory::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The factory lives as long as the program: counting would change nothing.
ULONG COleObjectFactory::AddRef() { return 2; }
ULONG COleObjectFactory::Release() { return 1; }

HRESULT COleObjectFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    try {
        CCmdTarget* target = m_create();
        // A creator also returns null when the new document refuses to initialize, and the client
        // sees that as out of memory.
        if (!target) return E_OUTOFMEMORY;
        // The object's count starts at zero: a failed query leaves it unowned.
        const HRESULT hr = target->QueryInterface(iid, object);
        if (FAILED(hr)) delete target;
        return hr;
    } catch (...) {
        // C++ exceptions must not cross the COM boundary, so they become a status.
        return E_OUTOFMEMORY;
    }
}

HRESULT COleObjectFactory::LockServer(BOOL lock) {
    if (lock)
        AfxOleLockApp();
    else
        AfxOleUnlockApp();
    return S_OK;
}
