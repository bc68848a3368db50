/*
 * Implements the COM side of an in-place OLE control, leaving the class id and the window to the
 * derived class. A container sets a client site, then a show or activate verb leads through DoVerb
 * to ActivateInPlace, which negotiates with the site and has the window made. Closing,
 * deactivating or clearing the site all end in Deactivate, which undoes this. The window handle
 * and the in-place site are the shared state: both are set after a successful activation and both
 * are cleared together. Methods that trace or activate run inside Guarded, so exceptions become
 * HRESULTs.
 */
#include "outside/olecontrol/OleControl.h"

#include <cstdio>
#include <exception>
#include <new>
#include "outside/olecontrol/ControlModule.h"

namespace {

// Prints lowercase hex without a prefix, so 255 gives "ff". The cast keeps 32 bits, which is
// enough for window handles even in a 64-bit process.
std::string Hex(UINT_PTR value) {
    char text[20];
    std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(value));
    return text;
}

// A COM method's body with nothing thrown past the interface.
template <class Body>
HRESULT Guarded(Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace

CStandInControl::CStandInControl() { ControlModuleAddUser(); }

CStandInControl::~CStandInControl() {
    // A window that still exists is destroyed with the object, without a call to the site.
    if (m_window) DestroyWindow(m_window);
    ControlModuleRemoveUser();
}

void CStandInControl::Trace(const std::string&) {}

// The trace has to come before the delete: once the base destructor runs, a derived class's Trace
// is no longer reached.
void CStandInControl::OnFinalRelease() {
    Trace("destroy");
    delete this;
}

STDMETHODIMP CStandInControl::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // IUnknown always gets the IDispatch pointer, because COM compares IUnknown pointers to tell
    // whether two interfaces belong to one object. The casts matter too, as each interface base
    // has its own address within the object.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch))
        *object = static_cast<IDispatch*>(this);
    else if (IsEqualIID(iid, IID_IOleObject))
        *object = static_cast<IOleObject*>(this);
    else if (IsEqualIID(iid, IID_IOleInPlaceObject) || IsEqualIID(iid, IID_IOleWindow))
        *object = static_cast<IOleInPlaceObject*>(this);
    else if (IsEqualIID(iid, IID_IPersistStreamInit) || IsEqualIID(iid, IID_IPersist))
        *object = static_cast<IPersistStreamInit*>(this);
    else if (IsEqualIID(iid, IID_IOleControl))
        *object = static_cast<IOleControl*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// One override serves the AddRef of all the interface bases and passes it to the single count in
// CCmdTarget, so a reference taken through one interface may be released through another.
STDMETHODIMP_(ULONG) CStandInControl::AddRef() { return CCmdTarget::AddRef(); }
STDMETHODIMP_(ULONG) CStandInControl::Release() { return CCmdTarget::Release(); }

// ---- IOleObject ----

STDMETHODIMP CStandInControl::SetClientSite(IOleClientSite* site) {
    return Guarded([&] {
        Trace(site ? "SetClientSite site" : "SetClientSite null");
        // Losing the site ends the activation first, while the old client site is still held.
        if (!site) Deactivate();
        m_clientSite = CComPtr<IOleClientSite>::CopyOf(site);
        return S_OK;
    });
}

STDMETHODIMP CStandInControl::GetClientSite(IOleClientSite** site) {
    if (!site) return E_POINTER;
    *site = m_clientSite.Copy().Detach();
    return S_OK;
}

STDMETHODIMP CStandInControl::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

STDMETHODIMP CStandInControl::Close(DWORD saveOption) {
    return Guarded([&] {
        // The save option only reaches the trace, since the control has nothing to save.
        Trace("Close " + std::to_string(saveOption));
        Deactivate();
        return S_OK;
    });
}

STDMETHODIMP CStandInControl::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

STDMETHODIMP CStandInControl::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CStandInControl::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }

STDMETHODIMP CStandInControl::GetClipboardData(DWORD, IDataObject** data) {
    if (data) *data = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CStandInControl::DoVerb(LONG verb, LPMSG, IOleClientSite* activeSite, LONG, HWND, LPCRECT position) {
    return Guarded([&]() -> HRESULT {
        Trace("DoVerb " + std::to_string(verb));
        switch (verb) {
        // These four verbs are treated alike: there is no separate UI-active state, which is also
        // why UIDeactivate has nothing to do.
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_UIACTIVATE:
        case OLEIVERB_INPLACEACTIVATE:
            return ActivateInPlace(activeSite, position);
        case OLEIVERB_HIDE:
            if (m_window) ShowWindow(m_window, SW_HIDE);
            return S_OK;
        default:
            // This is a success code, so a caller that tests with FAILED does not see an unknown
            // verb as an error.
            return OLEOBJ_S_INVALIDVERB;
        }
    });
}

// Asks the site for permission, announces the activation, learns the parent window and place, and
// then makes the window. Members change only as the window comes into being, so a failed attempt
// can be repeated.
HRESULT CStandInControl::ActivateInPlace(IOleClientSite* activeSite, LPCRECT position) {
    // An active control is left as it is, so a repeated verb makes no second window.
    if (m_window) return S_OK;
    // The site given through SetClientSite wins; the verb's own site only fills in when there is
    // none.
    IOleClientSite* site = m_clientSite ? m_clientSite.Get() : activeSite;
    if (!site) return E_UNEXPECTED;
    CComPtr<IOleInPlaceSite> inPlace;
    if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, inPlace.OutVoid())) || !inPlace) return E_NOINTERFACE;
    // A site refuses with S_FALSE, which is a success code, so only S_OK counts as consent.
    if (inPlace->CanInPlaceActivate() != S_OK) return E_FAIL;
    // Once this succeeds the site believes the control is active, so each later failure must be
    // answered with OnInPlaceDeactivate.
    HRESULT hr = inPlace->OnInPlaceActivate();
    if (FAILED(hr)) return hr;
    HWND parent = nullptr;
    CComPtr<IOleInPlaceFrame> frame;
    CComPtr<IOleInPlaceUIWindow> document;
    RECT place = {}, clip = {};
    OLEINPLACEFRAMEINFO frameInfo = {};
    // The caller has to fill in the structure's size before the site may write to it.
    frameInfo.cb = sizeof frameInfo;
    hr = inPlace->GetWindow(&parent);
    // Each step runs only if the one before succeeded. A failure leaves m_window null, so the
    // single check below covers them all.
    if (SUCCEEDED(hr)) hr = inPlace->GetWindowContext(frame.Out(), document.Out(), &place, &clip, &frameInfo);
    // A position passed with the verb overrides the one the site reported.
    if (SUCCEEDED(hr) && position) place = *position;
    if (SUCCEEDED(hr)) m_window = CreateControlWindow(parent, place);
    if (!m_window) {
        inPlace->OnInPlaceDeactivate();
        // When the site calls succeeded but no window was made, hr still holds a success code, so
        // E_FAIL takes its place.
        return FAILED(hr) ? hr : E_FAIL;
    }
    // Kept only now, so that Deactivate notifies the site just for an activation that was
    // completed.
    m_inPlaceSite = std::move(inPlace);
    Trace("window " + Hex(reinterpret_cast<UINT_PTR>(m_window)) + " parent " +
            Hex(reinterpret_cast<UINT_PTR>(parent)));
    return S_OK;
}

// Each half checks its own member and clears it, so a second call, such as Close after
// InPlaceDeactivate, does nothing. The window is gone before the site hears of it.
void CStandInControl::Deactivate() {
    if (m_window) {
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_inPlaceSite) {
        m_inPlaceSite->OnInPlaceDeactivate();
        m_inPlaceSite.Reset();
    }
}

STDMETHODIMP CStandInControl::EnumVerbs(IEnumOLEVERB** verbs) {
    // The out pointer is cleared even on failure, as COM callers expect.
    if (verbs) *verbs = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CStandInControl::Update() { return S_OK; }
STDMETHODIMP CStandInControl::IsUpToDate() { return S_OK; }

STDMETHODIMP CStandInControl::GetUserClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = GetControlClsid();
    return S_OK;
}

STDMETHODIMP CStandInControl::GetUserType(DWORD, LPOLESTR* type) {
    if (type) *type = nullptr;
    // Sends the caller to the registry for the type name, where ControlModuleRegister writes it.
    return OLE_S_USEREG;
}

STDMETHODIMP CStandInControl::SetExtent(DWORD aspect, SIZEL* size) {
    if (!size) return E_POINTER;
    // One extent is kept, for the content aspect alone. Setting it does not resize the window;
    // SetObjectRects does that.
    if (aspect != DVASPECT_CONTENT) return E_NOTIMPL;
    m_extent = *size;
    return S_OK;
}

STDMETHODIMP CStandInControl::GetExtent(DWORD aspect, SIZEL* size) {
    if (!size) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return E_NOTIMPL;
    *size = m_extent;
    return S_OK;
}

STDMETHODIMP CStandInControl::Advise(IAdviseSink*, DWORD* connection) {
    if (connection) *connection = 0;
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CStandInControl::Unadvise(DWORD) { return OLE_E_NOCONNECTION; }

STDMETHODIMP CStandInControl::EnumAdvise(IEnumSTATDATA** advise) {
    if (advise) *advise = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CStandInControl::GetMiscStatus(DWORD, DWORD* status) {
    // The same flags answer for every aspect. They ask the container to set the site before
    // anything else and to activate the control whenever it is visible.
    if (!status) return E_POINTER;
    *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT;
    return S_OK;
}

STDMETHODIMP CStandInControl::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// ---- IOleInPlaceObject ----

STDMETHODIMP CStandInControl::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = m_window;
    return m_window ? S_OK : E_FAIL;
}

STDMETHODIMP CStandInControl::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP CStandInControl::InPlaceDeactivate() {
    return Guarded([&] {
        Trace("InPlaceDeactivate");
        Deactivate();
        return S_OK;
    });
}

STDMETHODIMP CStandInControl::UIDeactivate() { return S_OK; }

// MoveWindow takes a width and height, so a rectangle from left 10 to right 110 becomes 100 wide.
// The clip rectangle is ignored, and without a window the position is not remembered.
STDMETHODIMP CStandInControl::SetObjectRects(LPCRECT position, LPCRECT) {
    if (!position) return E_POINTER;
    if (m_window)
        MoveWindow(m_window, position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
    return S_OK;
}

STDMETHODIMP CStandInControl::ReactivateAndUndo() { return E_NOTIMPL; }

// ---- IPersistStreamInit ----

STDMETHODIMP CStandInControl::GetClassID(CLSID* clsid) { return GetUserClassID(clsid); }
// S_FALSE means unchanged. It fits Load and Save, which leave the stream untouched, and the
// maximum size of zero.
STDMETHODIMP CStandInControl::IsDirty() { return S_FALSE; }
STDMETHODIMP CStandInControl::Load(LPSTREAM) { return S_OK; }
STDMETHODIMP CStandInControl::Save(LPSTREAM, BOOL) { return S_OK; }

STDMETHODIMP CStandInControl::GetSizeMax(ULARGE_INTEGER* size) {
    if (!size) return E_POINTER;
    size->QuadPart = 0;
    return S_OK;
}

STDMETHODIMP CStandInControl::InitNew() {
    return Guarded([&] {
        Trace("InitNew");
        return S_OK;
    });
}

// ---- IOleControl ----

STDMETHODIMP CStandInControl::GetControlInfo(CONTROLINFO* info) {
    // An empty accelerator table tells the container that there are no mnemonics to pass on.
    if (!info) return E_POINTER;
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
}

STDMETHODIMP CStandInControl::OnMnemonic(MSG*) { return S_OK; }
STDMETHODIMP CStandInControl::OnAmbientPropertyChange(DISPID) { return S_OK; }
STDMETHODIMP CStandInControl::FreezeEvents(BOOL) { return S_OK; }
