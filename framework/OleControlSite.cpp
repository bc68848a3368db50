/*
 * Answers the calls a hosted control makes to its container. Many replies are fixed: S_OK where
 * nothing needs doing, an error code for a service not offered. The rest depend on three things:
 * the parent window, the position rectangle and the control's in-place object. The container
 * supplies that object after construction, OnPosRectChange updates the rectangle, and Detach drops
 * the window and the object while the site itself lives on until its last Release.
 */
#include "framework/OleControlSite.h"

COleControlSite::COleControlSite(HWND parent, const RECT& position) : m_parent(parent), m_position(position) {}

void COleControlSite::Detach() {
    // The site refers to the control and the control may refer to the site; letting go here breaks
    // that circle, which could otherwise keep both alive.
    m_inPlace.Reset();
    m_parent = nullptr;
}

STDMETHODIMP COleControlSite::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // Each of the three bases brings its own IUnknown, but COM identifies an object by that one
    // pointer, so it has to come from the same base every time. IOleWindow is also inherited twice
    // and is answered through the in-place site.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
        *object = static_cast<IOleClientSite*>(this);
    } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
        *object = static_cast<IOleInPlaceSite*>(this);
    } else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
        *object = static_cast<IOleInPlaceFrame*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) COleControlSite::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }

STDMETHODIMP_(ULONG) COleControlSite::Release() {
    // The count is kept in a local because after the delete no member may be read.
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// The control keeps no data of ours: nothing to save, no name, no
// container of other objects to list.
STDMETHODIMP COleControlSite::SaveObject() { return E_NOTIMPL; }

STDMETHODIMP COleControlSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    // COM expects an out pointer to be null on failure, so the caller cannot release garbage.
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetContainer(IOleContainer** container) {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP COleControlSite::ShowObject() { return S_OK; }
STDMETHODIMP COleControlSite::OnShowWindow(BOOL) { return S_OK; }
STDMETHODIMP COleControlSite::RequestNewObjectLayout() { return E_NOTIMPL; }

STDMETHODIMP COleControlSite::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = m_parent;
    // Fails after Detach, when there is no window to name.
    return m_parent ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// After Detach a control is refused activation, as it would have no parent window.
STDMETHODIMP COleControlSite::CanInPlaceActivate() { return m_parent ? S_OK : S_FALSE; }
STDMETHODIMP COleControlSite::OnInPlaceActivate() { return S_OK; }
STDMETHODIMP COleControlSite::OnUIActivate() { return S_OK; }

STDMETHODIMP COleControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                               LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) {
    // All pointers are checked before the first is written, so a refused call hands out no
    // reference.
    if (!frame || !document || !position || !clip || !frameInfo) return E_POINTER;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The frame pointer handed out carries its own reference, which the control releases.
    AddRef();
    *document = nullptr;  // no document window apart from the frame
    *position = m_position;
    // Clipped to the parent's client area only, not to the control's
    // own rectangle: the control may grow within its parent.
    if (!m_parent || !GetClientRect(m_parent, clip)) *clip = m_position;
    frameInfo->fMDIApp = FALSE;
    frameInfo->hwndFrame = m_parent;
    // The frame offers no accelerators, hence a null table with a count of zero.
    frameInfo->haccel = nullptr;
    frameInfo->cAccelEntries = 0;
    return S_OK;
}

STDMETHODIMP COleControlSite::Scroll(SIZE) { return E_NOTIMPL; }
STDMETHODIMP COleControlSite::OnUIDeactivate(BOOL) { return S_OK; }
STDMETHODIMP COleControlSite::OnInPlaceDeactivate() { return S_OK; }
STDMETHODIMP COleControlSite::DiscardUndoState() { return S_OK; }
STDMETHODIMP COleControlSite::DeactivateAndUndo() {
    // The control asks for this and the site has to carry it out by calling back; with no in-place
    // object there is nothing to deactivate.
    return m_inPlace ? m_inPlace->InPlaceDeactivate() : S_OK;
}

STDMETHODIMP COleControlSite::OnPosRectChange(LPCRECT position) {
    if (!position) return E_POINTER;
    // Stored even when no in-place object is set, so that a later GetWindowContext reports the new
    // place.
    m_position = *position;
    if (!m_inPlace) return S_OK;
    // Without a parent the control's own rectangle serves as the clip. With a parent client area
    // of 300 by 200, a control at (10,10)-(110,60) gets the clip (0,0)-(300,200).
    RECT clip = m_position;
    if (m_parent) GetClientRect(m_parent, &clip);
    // The control only asks for the new rectangle; this answer is what makes it take effect.
    return m_inPlace->SetObjectRects(&m_position, &clip);
}

// No tool space and no menus: the control works inside its rectangle.
STDMETHODIMP COleControlSite::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP COleControlSite::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
// Null widths mean that the control wants no tool space, which can be granted; any real request is
// refused.
STDMETHODIMP COleControlSite::SetBorderSpace(LPCBORDERWIDTHS widths) {
    return widths ? INPLACE_E_NOTOOLSPACE : S_OK;
}
STDMETHODIMP COleControlSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }
STDMETHODIMP COleControlSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
STDMETHODIMP COleControlSite::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
STDMETHODIMP COleControlSite::RemoveMenus(HMENU) { return S_OK; }
STDMETHODIMP COleControlSite::SetStatusText(LPCOLESTR) { return S_OK; }
STDMETHODIMP COleControlSite::EnableModeless(BOOL) { return S_OK; }
// S_FALSE tells the control that the frame did not use the keystroke.
STDMETHODIMP COleControlSite::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }
