/*
 * Tells the process's own objects from foreign ones and keeps one count of strong connections for
 * all of them. Own asks for a private interface that this class alone answers, while COM's reports
 * move the count, which may come down on any thread, hence the interlocked calls.
 */
#include "outside/hostobject/HostObject.h"

namespace {

LONG connections = 0;

// Asked for by the host alone: answers with the object itself, unreferenced.
// {6B1C2E7A-3F0D-4C55-9A61-2D8E4B7F1C03}
const IID kIIDHostObject = {0x6B1C2E7A, 0x3F0D, 0x4C55, {0x9A, 0x61, 0x2D, 0x8E, 0x4B, 0x7F, 0x1C, 0x03}};

}  // namespace

CHostObject* CHostObject::Own(IDispatch* object) {
    void* self = nullptr;
    if (!object || FAILED(object->QueryInterface(kIIDHostObject, &self))) return nullptr;
    // The cast is exact because QueryInterface stored this as a CHostObject pointer; no reference
    // was taken, so none is released.
    return static_cast<CHostObject*>(self);
}

HRESULT CHostObject::QueryInterface(REFIID iid, void** object) {
    if (object && IsEqualIID(iid, kIIDHostObject)) {
        *object = this;
        return S_OK;
    }
    if (object && IsEqualIID(iid, IID_IExternalConnection)) {
        *object = static_cast<IExternalConnection*>(this);
        AddRef();
        return S_OK;
    }
    return CCmdTarget::QueryInterface(iid, object);
}

DWORD CHostObject::AddConnection(DWORD type, DWORD) {
    if (type & EXTCONN_STRONG) return static_cast<DWORD>(InterlockedIncrement(&connections));
    return 0;
}

DWORD CHostObject::ReleaseConnection(DWORD type, DWORD, BOOL) {
    if (!(type & EXTCONN_STRONG)) return 0;
    const LONG left = InterlockedDecrement(&connections);
    if (left == 0) HostOnLastConnection();
    return static_cast<DWORD>(left);
}
