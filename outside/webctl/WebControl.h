#pragma once

#include <windows.h>
#include <ocidl.h>
#include <deque>
#include <string>
#include <vector>
#include "framework/Handle.h"
#include "outside/olecontrol/OleControl.h"
#include "outside/webctl/Page.h"
#include "outside/webctl/WebEvents.h"

extern const CLSID kWebControlClsid;

// Undoes the registration of the window class the steps are posted to, as
// the DLL goes.
void UnregisterStepQueue();

// The browser control: an in-process OLE control that shows local pages
// as text. Navigate fires BeforeNavigate at once; the rest of a
// navigation (DownloadBegin, the page read and shown, ProgressChange
// steps, DownloadComplete, NavigateComplete) follows one event a posted
// message, so that the caller's window runs between them. A history for
// GoBack and GoForward; the placement in pixels of the site's window.
// Every call and event goes to the journal.
class CWebControl : public CStandInControl, public IConnectionPointContainer {
public:
    CWebControl();

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return CStandInControl::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return CStandInControl::Release(); }

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // What the window shows, and a click on its link number `link`.
    const Page& GetPage() const { return m_page; }
    void FollowLink(int link);
    // The next step of the navigations under way.
    void RunNextStep();

protected:
    const CLSID& GetControlClsid() const override;
    HWND CreateControlWindow(HWND parent, const RECT& place) override;
    void Trace(const std::string& what) override;
    const CDispatchMap& GetDispatchMap() const override;

private:
    enum class StepKind { DownloadBegin, Progress, DownloadComplete, NavigateComplete };
    struct Step {
        StepKind kind;
        std::wstring address;
        long progress = 0;
        long maximum = 0;
    };
    enum class HistoryMove { Add, Back, Forward };

    // A navigation to the address; false when a sink cancelled it.
    bool Go(const std::wstring& address, HistoryMove move);
    void Queue(Step step);
    void Reload(const std::wstring& address);
    bool FireBeforeNavigate(const std::wstring& address);
    void FireProgress(long progress, long maximum);
    void FireAddress(DISPID id, const char* name, const std::wstring& address);
    void FirePlain(DISPID id, const char* name);
    RECT Place() const;
    void PutPlace(const RECT& place, bool sizeMayChange);

    // The automation members.
    CVariant GoBack(const CDispArgs& args);
    CVariant GoForward(const CDispArgs& args);
    CVariant GoHome(const CDispArgs& args);
    CVariant Navigate(const CDispArgs& args);
    CVariant Refresh(const CDispArgs& args);
    CVariant Refresh2(const CDispArgs& args);
    CVariant Stop(const CDispArgs& args);
    CVariant GetLeft();
    void PutLeft(const CVariant& value);
    CVariant GetTop();
    void PutTop(const CVariant& value);
    CVariant GetWidth();
    void PutWidth(const CVariant& value);
    CVariant GetHeight();
    void PutHeight(const CVariant& value);
    CVariant GetLocationName();
    CVariant GetLocationUrl();
    CVariant GetBusy();
    CVariant GetVisible();
    void PutVisible(const CVariant& value);

    CWebEventPoint m_events;
    // The message-only window that the steps are posted to, hosted or not.
    CWindowHandle m_queueWindow;
    std::deque<Step> m_steps;
    std::vector<std::wstring> m_history;
    size_t m_current = 0;  // index into m_history while it is not empty
    Page m_page;
    std::wstring m_location;
    RECT m_place = {0, 0, 0, 0};
    bool m_visible = true;
};
