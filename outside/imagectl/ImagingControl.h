#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include "framework/CmdTarget.h"
#include "framework/ComPtr.h"
#include "outside/imagectl/Picture.h"

extern const CLSID kImagingControlClsid;

// The imaging control: an in-process OLE control that acquires one
// picture from the source its settings name and saves it as a Windows
// bitmap. Automation members by dispatch id: 20 ShowSourceDialog, 169
// Acquire, 170 SelectSource, 178 Save. Activated in place, it shows the
// picture in a window of its own inside the site's window. Every call is
// written to the journal; "destroy" when the last reference goes.
class CImagingControl : public CCmdTarget,
                        public IOleObject,
                        public IOleInPlaceObject,
                        public IPersistStreamInit,
                        public IOleControl {
public:
    CImagingControl();
    ~CImagingControl() override;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR application, LPCOLESTR object) override;
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD which, IMoniker* moniker) override;
    STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    STDMETHODIMP InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
    STDMETHODIMP GetClipboardData(DWORD reserved, IDataObject** data) override;
    STDMETHODIMP DoVerb(LONG verb, LPMSG message, IOleClientSite* activeSite, LONG index, HWND parent,
                        LPCRECT position) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
    STDMETHODIMP Update() override;
    STDMETHODIMP IsUpToDate() override;
    STDMETHODIMP GetUserClassID(CLSID* clsid) override;
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override;
    STDMETHODIMP Unadvise(DWORD connection) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** advise) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE* palette) override;

    // IOleWindow, IOleInPlaceObject
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
    STDMETHODIMP ReactivateAndUndo() override;

    // IPersist, IPersistStreamInit: the control keeps nothing.
    STDMETHODIMP GetClassID(CLSID* clsid) override;
    STDMETHODIMP IsDirty() override;
    STDMETHODIMP Load(LPSTREAM stream) override;
    STDMETHODIMP Save(LPSTREAM stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
    STDMETHODIMP InitNew() override;

    // IOleControl: no mnemonics, no ambient properties of interest.
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
    STDMETHODIMP OnMnemonic(MSG* message) override;
    STDMETHODIMP OnAmbientPropertyChange(DISPID id) override;
    STDMETHODIMP FreezeEvents(BOOL freeze) override;

    // What the window paints.
    const Picture& GetPicture() const { return m_picture; }

protected:
    void OnFinalRelease() override;
    const CDispatchMap& GetDispatchMap() const override;

private:
    // The automation members.
    CVariant GetShowSourceDialog();
    void PutShowSourceDialog(const CVariant& value);
    CVariant Acquire(const CDispArgs& args);
    CVariant SelectSource(const CDispArgs& args);
    CVariant SaveBitmap(const CDispArgs& args);

    HRESULT ActivateInPlace(IOleClientSite* activeSite, LPCRECT position);
    // Destroys the window and tells the site; nothing when not active.
    void Deactivate();

    CComPtr<IOleClientSite> m_clientSite;
    CComPtr<IOleInPlaceSite> m_inPlaceSite;
    HWND m_window = nullptr;
    SIZEL m_extent = {2540, 2540};  // HIMETRIC: an inch each way
    bool m_showSourceDialog = false;
    Picture m_picture;
};
