// CWnd as the container of one in-process OLE control.
#include "framework/Wnd.h"

#include <ocidl.h>
#include <new>

namespace {

// The class of the hidden window a control gets when its caller gives no
// parent. The platform's default procedure is its procedure, so the class
// holds no code of this module; it is registered while such a window
// lives and taken back after the last one, so that a library that goes
// leaves no class of its own behind.
constexpr char kContainerClass[] = "PenwellControlContainer";

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

// A top-level window that never shows; null when it cannot be made.
HWND CreateHiddenContainer() {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = ThisModule();
    windowClass.lpszClassName = kContainerClass;
    if (!RegisterClassExA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    return CreateWindowExA(0, kContainerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, windowClass.hInstance,
                           nullptr);
}

// Fails, as it should, while another container still lives.
void UnregisterHiddenContainer() { UnregisterClassA(kContainerClass, ThisModule()); }

}  // namespace

BOOL CWnd::CreateControl(REFCLSID clsid, LPCSTR windowName, DWORD style, const RECT& rect, HWND parent, UINT id) {
    if (m_hWnd || m_control) return FALSE;
    try {
        HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, m_control.OutVoid());
        if (FAILED(hr) || !m_control) {
            m_control.Reset();
            return FALSE;
        }
        if (!parent) {
            m_controlContainer.Reset(CreateHiddenContainer());
            if (!m_controlContainer) {
                DestroyControl();
                return FALSE;
            }
            parent = m_controlContainer.Get();
        }
        m_controlSite = CComPtr<COleControlSite>(new COleControlSite(parent, rect));
        IOleClientSite* site = m_controlSite.Get();

        // Most controls take their site after InitNew; some say they need
        // it before.
        DWORD misc = 0;
        m_control->GetMiscStatus(DVASPECT_CONTENT, &misc);
        const bool siteFirst = (misc & OLEMISC_SETCLIENTSITEFIRST) != 0;
        if (siteFirst) hr = m_control->SetClientSite(site);
        if (SUCCEEDED(hr)) {
            if (auto persist = m_control.As<IPersistStreamInit>(IID_IPersistStreamInit)) hr = persist->InitNew();
        }
        if (SUCCEEDED(hr) && !siteFirst) hr = m_control->SetClientSite(site);
        if (SUCCEEDED(hr)) {
            RECT position = rect;
            hr = m_control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, parent, &position);
        }
        HWND window = nullptr;
        if (SUCCEEDED(hr)) {
            auto inPlace = m_control.As<IOleInPlaceObject>(IID_IOleInPlaceObject);
            if (inPlace && SUCCEEDED(inPlace->GetWindow(&window)) && IsWindow(window)) {
                m_controlSite->SetInPlaceObject(std::move(inPlace));
            } else {
                window = nullptr;
            }
        }
        if (!window) {
            DestroyControl();
            return FALSE;
        }
        m_hWnd = window;
        m_controlDispatch.AttachDispatch(m_control.As<IDispatch>(IID_IDispatch));
        SetWindowLongPtrA(window, GWLP_ID, static_cast<LONG_PTR>(id));
        if (windowName) SetWindowTextA(window, windowName);
        ShowWindow(window, (style & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
        return TRUE;
    } catch (const std::bad_alloc&) {
        DestroyControl();
        return FALSE;
    }
}

void CWnd::DestroyControl() {
    if (!m_control) return;
    m_controlDispatch.ReleaseDispatch();
    // Deactivating destroys the control's window; closing ends its work;
    // taking the site back lets it drop its reference to us.
    if (auto inPlace = m_control.As<IOleInPlaceObject>(IID_IOleInPlaceObject)) inPlace->InPlaceDeactivate();
    m_control->Close(OLECLOSE_NOSAVE);
    m_control->SetClientSite(nullptr);
    if (m_controlSite) m_controlSite->Detach();
    m_controlSite.Reset();
    m_control.Reset();
    m_hWnd = nullptr;
    // Only now: destroying the container would take the control's window
    // with it before the control let go of it.
    if (m_controlContainer) {
        m_controlContainer.Reset();
        UnregisterHiddenContainer();
    }
}

CVariant CWnd::InvokeHelper(DISPID id, WORD flags, const std::vector<CVariant>& args) {
    return m_controlDispatch.InvokeHelper(id, flags, args);
}

CVariant CWnd::GetProperty(DISPID id) { return m_controlDispatch.GetProperty(id); }

void CWnd::SetProperty(DISPID id, const CVariant& value) { m_controlDispatch.SetProperty(id, value); }
