// CWnd as the container of one in-process OLE control.
#include "framework/Wnd.h"

#include <ocidl.h>
#include <new>

BOOL CWnd::CreateControl(REFCLSID clsid, LPCSTR windowName, DWORD style, const RECT& rect, HWND parent, UINT id) {
    if (m_hWnd || m_control || !parent) return FALSE;
    try {
        HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, m_control.OutVoid());
        if (FAILED(hr) || !m_control) {
            m_control.Reset();
            return FALSE;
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
}

CVariant CWnd::InvokeHelper(DISPID id, WORD flags, const std::vector<CVariant>& args) {
    return m_controlDispatch.InvokeHelper(id, flags, args);
}

CVariant CWnd::GetProperty(DISPID id) { return m_controlDispatch.GetProperty(id); }

void CWnd::SetProperty(DISPID id, const CVariant& value) { m_controlDispatch.SetProperty(id, value); }
