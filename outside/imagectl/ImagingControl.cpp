#include "outside/imagectl/ImagingControl.h"

#include <cstdio>
#include <exception>
#include <string>
#include "outside/imagectl/BmpWriter.h"
#include "outside/imagectl/ImagingFiles.h"
#include "outside/imagectl/ModuleLock.h"
#include "outside/imagectl/PictureView.h"
#include "outside/imagectl/SourceDialogs.h"
#include "outside/imagectl/Sources.h"

const CLSID kImagingControlClsid = {0x00070000, 0xB1BA, 0x11CE, {0xAB, 0xC6, 0xF5, 0xB2, 0xE7, 0x9D, 0x9E, 0x3F}};

namespace {

constexpr short kFormatWindowsBitmap = 6;

// What Save (178) answers besides 0.
enum SaveResult : short { kSaved = 0, kNothingAcquired = 1, kOtherFormat = 2, kOtherDepth = 3, kNotWritten = 4 };

std::string Hex(UINT_PTR value) {
    char text[20];
    std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(value));
    return text;
}

const char* BoolText(bool value) { return value ? "-1" : "0"; }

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

CImagingControl::CImagingControl() {
    ImagingModuleAddUser();
    Journal("create");
}

CImagingControl::~CImagingControl() {
    if (m_window) DestroyWindow(m_window);
    ImagingModuleRemoveUser();
}

void CImagingControl::OnFinalRelease() {
    Journal("destroy");
    delete this;
}

const CDispatchMap& CImagingControl::GetDispatchMap() const {
    static const CDispatchMap map{
        DispProperty(L"ShowSourceDialog", 20, &CImagingControl::GetShowSourceDialog,
                     &CImagingControl::PutShowSourceDialog),
        DispMember(L"Acquire", 169, &CImagingControl::Acquire),
        DispMember(L"SelectSource", 170, &CImagingControl::SelectSource),
        DispMember(L"Save", 178, &CImagingControl::SaveBitmap),
    };
    return map;
}

STDMETHODIMP CImagingControl::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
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

STDMETHODIMP_(ULONG) CImagingControl::AddRef() { return CCmdTarget::AddRef(); }
STDMETHODIMP_(ULONG) CImagingControl::Release() { return CCmdTarget::Release(); }

// ---- automation ----

CVariant CImagingControl::GetShowSourceDialog() {
    Journal(std::string("get 20 -> ") + BoolText(m_showSourceDialog));
    return CVariant::FromBool(m_showSourceDialog);
}

void CImagingControl::PutShowSourceDialog(const CVariant& value) {
    m_showSourceDialog = value.ToBool();
    Journal(std::string("put 20 ") + BoolText(m_showSourceDialog));
}

CVariant CImagingControl::Acquire(const CDispArgs& args) {
    const long owner = args[0].ToLong();
    const bool showWindow = m_showSourceDialog;
    Picture picture;
    const AcquireResult result =
        AcquireFromSource(ReadSourceSettings(), static_cast<HWND>(LongToHandle(owner)), showWindow, picture);
    if (result == kAcquired) {
        m_picture = std::move(picture);
        if (m_window) InvalidateRect(m_window, nullptr, TRUE);
    }
    Journal("call 169 " + Hex(static_cast<unsigned long>(owner)) + " 20=" + BoolText(showWindow) + " -> " +
            std::to_string(result));
    return CVariant(static_cast<short>(result));
}

CVariant CImagingControl::SelectSource(const CDispArgs& args) {
    const long owner = args[0].ToLong();
    CSourceDialog chooser(static_cast<HWND>(LongToHandle(owner)), ReadSourceSettings().kind);
    const INT_PTR answer = chooser.DoModal();
    // 0 chosen and written, 1 cancelled, 2 not written, 3 no dialog.
    short result = 3;
    if (answer == IDOK)
        result = WriteSourceKind(chooser.GetKind()) ? 0 : 2;
    else if (answer == IDCANCEL)
        result = 1;
    Journal("call 170 " + Hex(static_cast<unsigned long>(owner)) + " -> " + std::to_string(result));
    return CVariant(result);
}

CVariant CImagingControl::SaveBitmap(const CDispArgs& args) {
    const std::string path = args[0].ToString();
    const long format = args[1].ToLong();
    const long bits = args[2].ToLong();
    const long quality = args[3].ToLong();
    const bool flag = args[4].ToBool();
    SaveResult result = kSaved;
    if (m_picture.Empty())
        result = kNothingAcquired;
    else if (format != kFormatWindowsBitmap)
        result = kOtherFormat;
    else if (bits != 8 && bits != 24)
        result = kOtherDepth;
    else if (!WriteFileWhole(path, EncodeBmp(m_picture, static_cast<int>(bits))))
        result = kNotWritten;
    Journal("call 178 " + path + " " + std::to_string(format) + " " + std::to_string(bits) + " " +
            std::to_string(quality) + " " + BoolText(flag) + " -> " + std::to_string(result));
    return CVariant(static_cast<short>(result));
}

// ---- IOleObject ----

STDMETHODIMP CImagingControl::SetClientSite(IOleClientSite* site) {
    return Guarded([&] {
        Journal(site ? "SetClientSite site" : "SetClientSite null");
        if (!site) Deactivate();
        m_clientSite = CComPtr<IOleClientSite>::CopyOf(site);
        return S_OK;
    });
}

STDMETHODIMP CImagingControl::GetClientSite(IOleClientSite** site) {
    if (!site) return E_POINTER;
    *site = m_clientSite.Copy().Detach();
    return S_OK;
}

STDMETHODIMP CImagingControl::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

STDMETHODIMP CImagingControl::Close(DWORD saveOption) {
    return Guarded([&] {
        Journal("Close " + std::to_string(saveOption));
        Deactivate();
        return S_OK;
    });
}

STDMETHODIMP CImagingControl::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

STDMETHODIMP CImagingControl::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CImagingControl::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }

STDMETHODIMP CImagingControl::GetClipboardData(DWORD, IDataObject** data) {
    if (data) *data = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CImagingControl::DoVerb(LONG verb, LPMSG, IOleClientSite* activeSite, LONG, HWND, LPCRECT position) {
    return Guarded([&]() -> HRESULT {
        Journal("DoVerb " + std::to_string(verb));
        switch (verb) {
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_UIACTIVATE:
        case OLEIVERB_INPLACEACTIVATE:
            return ActivateInPlace(activeSite, position);
        case OLEIVERB_HIDE:
            if (m_window) ShowWindow(m_window, SW_HIDE);
            return S_OK;
        default:
            return OLEOBJ_S_INVALIDVERB;
        }
    });
}

HRESULT CImagingControl::ActivateInPlace(IOleClientSite* activeSite, LPCRECT position) {
    if (m_window) return S_OK;
    IOleClientSite* site = m_clientSite ? m_clientSite.Get() : activeSite;
    if (!site) return E_UNEXPECTED;
    CComPtr<IOleInPlaceSite> inPlace;
    if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, inPlace.OutVoid())) || !inPlace) return E_NOINTERFACE;
    if (inPlace->CanInPlaceActivate() != S_OK) return E_FAIL;
    HRESULT hr = inPlace->OnInPlaceActivate();
    if (FAILED(hr)) return hr;
    HWND parent = nullptr;
    CComPtr<IOleInPlaceFrame> frame;
    CComPtr<IOleInPlaceUIWindow> document;
    RECT place = {}, clip = {};
    OLEINPLACEFRAMEINFO frameInfo = {};
    frameInfo.cb = sizeof frameInfo;
    hr = inPlace->GetWindow(&parent);
    if (SUCCEEDED(hr)) hr = inPlace->GetWindowContext(frame.Out(), document.Out(), &place, &clip, &frameInfo);
    if (SUCCEEDED(hr) && position) place = *position;
    if (SUCCEEDED(hr)) m_window = CreatePictureView(*this, parent, place);
    if (!m_window) {
        inPlace->OnInPlaceDeactivate();
        return FAILED(hr) ? hr : E_FAIL;
    }
    m_inPlaceSite = std::move(inPlace);
    Journal("window " + Hex(reinterpret_cast<UINT_PTR>(m_window)) + " parent " +
            Hex(reinterpret_cast<UINT_PTR>(parent)));
    return S_OK;
}

void CImagingControl::Deactivate() {
    if (m_window) {
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_inPlaceSite) {
        m_inPlaceSite->OnInPlaceDeactivate();
        m_inPlaceSite.Reset();
    }
}

STDMETHODIMP CImagingControl::EnumVerbs(IEnumOLEVERB** verbs) {
    if (verbs) *verbs = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CImagingControl::Update() { return S_OK; }
STDMETHODIMP CImagingControl::IsUpToDate() { return S_OK; }

STDMETHODIMP CImagingControl::GetUserClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = kImagingControlClsid;
    return S_OK;
}

STDMETHODIMP CImagingControl::GetUserType(DWORD, LPOLESTR* type) {
    if (type) *type = nullptr;
    return OLE_S_USEREG;
}

STDMETHODIMP CImagingControl::SetExtent(DWORD aspect, SIZEL* size) {
    if (!size) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return E_NOTIMPL;
    m_extent = *size;
    return S_OK;
}

STDMETHODIMP CImagingControl::GetExtent(DWORD aspect, SIZEL* size) {
    if (!size) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return E_NOTIMPL;
    *size = m_extent;
    return S_OK;
}

STDMETHODIMP CImagingControl::Advise(IAdviseSink*, DWORD* connection) {
    if (connection) *connection = 0;
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CImagingControl::Unadvise(DWORD) { return OLE_E_NOCONNECTION; }

STDMETHODIMP CImagingControl::EnumAdvise(IEnumSTATDATA** advise) {
    if (advise) *advise = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CImagingControl::GetMiscStatus(DWORD, DWORD* status) {
    if (!status) return E_POINTER;
    *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT;
    return S_OK;
}

STDMETHODIMP CImagingControl::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// ---- IOleInPlaceObject ----

STDMETHODIMP CImagingControl::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = m_window;
    return m_window ? S_OK : E_FAIL;
}

STDMETHODIMP CImagingControl::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP CImagingControl::InPlaceDeactivate() {
    return Guarded([&] {
        Journal("InPlaceDeactivate");
        Deactivate();
        return S_OK;
    });
}

STDMETHODIMP CImagingControl::UIDeactivate() { return S_OK; }

STDMETHODIMP CImagingControl::SetObjectRects(LPCRECT position, LPCRECT) {
    if (!position) return E_POINTER;
    if (m_window)
        MoveWindow(m_window, position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
    return S_OK;
}

STDMETHODIMP CImagingControl::ReactivateAndUndo() { return E_NOTIMPL; }

// ---- IPersistStreamInit ----

STDMETHODIMP CImagingControl::GetClassID(CLSID* clsid) { return GetUserClassID(clsid); }
STDMETHODIMP CImagingControl::IsDirty() { return S_FALSE; }
STDMETHODIMP CImagingControl::Load(LPSTREAM) { return S_OK; }
STDMETHODIMP CImagingControl::Save(LPSTREAM, BOOL) { return S_OK; }

STDMETHODIMP CImagingControl::GetSizeMax(ULARGE_INTEGER* size) {
    if (!size) return E_POINTER;
    size->QuadPart = 0;
    return S_OK;
}

STDMETHODIMP CImagingControl::InitNew() {
    return Guarded([] {
        Journal("InitNew");
        return S_OK;
    });
}

// ---- IOleControl ----

STDMETHODIMP CImagingControl::GetControlInfo(CONTROLINFO* info) {
    if (!info) return E_POINTER;
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
}

STDMETHODIMP CImagingControl::OnMnemonic(MSG*) { return S_OK; }
STDMETHODIMP CImagingControl::OnAmbientPropertyChange(DISPID) { return S_OK; }
STDMETHODIMP CImagingControl::FreezeEvents(BOOL) { return S_OK; }
