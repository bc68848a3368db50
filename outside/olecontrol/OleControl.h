#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include <string>
#include "framework/CmdTarget.h"
#include "framework/ComPtr.h"

// What every stand-in control shares: an in-process OLE control with
// automation members from its dispatch map, activated in place in its
// site's window, keeping nothing when saved. A derived control gives its
// class, makes its window and may keep a journal of the calls it gets.
// The object counts as a user of the module for its whole life.
class CStandInControl : public CCmdTarget,
                        public IOleObject,
                        public IOleInPlaceObject,
                        public IPersistStreamInit,
                        public IOleControl {
public:
    CStandInControl();
    ~CStandInControl() override;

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

    // IPersist, IPersistStreamInit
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

protected:
    virtual const CLSID& GetControlClsid() const = 0;
    // The control's window inside the site's window at the place given;
    // null when it cannot be made.
    virtual HWND CreateControlWindow(HWND parent, const RECT& place) = 0;
    // Each call the control gets, in words ("DoVerb -5", "Close 1"); the
    // default keeps nothing.
    virtual void Trace(const std::string& what);
    // The control's window, null while not active in place.
    HWND GetControlWindow() const { return m_window; }
    IOleClientSite* GetSite() const { return m_clientSite.Get(); }
    // Destroys the window and tells the site; nothing when not active.
    void Deactivate();
    void OnFinalRelease() override;

private:
    HRESULT ActivateInPlace(IOleClientSite* activeSite, LPCRECT position);

    CComPtr<IOleClientSite> m_clientSite;
    CComPtr<IOleInPlaceSite> m_inPlaceSite;
    HWND m_window = nullptr;
    SIZEL m_extent = {2540, 2540};  // HIMETRIC: an inch each way
};
