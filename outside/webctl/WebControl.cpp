/*
 * Carries out the control's automation calls, its navigation and its events. Go asks the sinks
 * through BeforeNavigate, updates the history and queues the remaining steps. Each step is matched
 * by a message posted to a hidden window, so loading and the later events normally happen after
 * the call has returned. RunNextStep takes the oldest step, and the DownloadBegin step is the one
 * that loads the page and refreshes the view. The position properties work through Place and
 * PutPlace, with or without a window.
 */
#include "outside/webctl/WebControl.h"

#include <olectl.h>
#include "framework/Bstr.h"
#include "framework/OleException.h"
#include "framework/Text.h"
#include "outside/olecontrol/ControlModule.h"
#include "outside/webctl/PageSource.h"
#include "outside/webctl/PageView.h"
#include "outside/webctl/WebFiles.h"

const CLSID kWebControlClsid = {0xEAB22AC3, 0x30C1, 0x11CF, {0xA7, 0xEB, 0x00, 0x00, 0xC0, 0x5B, 0xAE, 0x0B}};

namespace {

const wchar_t kQueueClass[] = L"WebControlSteps";
constexpr UINT kRunStep = WM_APP + 1;

// These numbers belong to the event interface. The dispatch map uses some of them for methods, 100
// for GoBack for instance, without conflict.
enum EventId : DISPID {
    kBeforeNavigate = 100,
    kNavigateComplete = 101,
    kDownloadComplete = 104,
    kDownloadBegin = 106,
    kProgressChange = 108,
    kWindowResize = 110,
};

// The window's user data holds an unowned pointer to the control, stored at WM_NCCREATE and null
// before that.
LRESULT CALLBACK QueueProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* control = reinterpret_cast<CWebControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == kRunStep && control) {
            control->RunNextStep();
            return 0;
        }
    } catch (...) {
        return 0;  // the step is dropped; the next one still runs
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A message-only window: it is not shown and exists to receive posted steps. When it cannot be
// made the result is null, and Queue then runs steps directly.
HWND CreateQueueWindow(CWebControl* control) {
    const HINSTANCE module = ControlModule();
    WNDCLASSW existing = {};
    if (!GetClassInfoW(module, kQueueClass, &existing)) {
        WNDCLASSW steps = {};
        steps.lpfnWndProc = QueueProc;
        steps.hInstance = module;
        steps.lpszClassName = kQueueClass;
        if (!RegisterClassW(&steps)) return nullptr;
    }
    return CreateWindowExW(0, kQueueClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, control);
}

// True is written as -1, the value of VARIANT_TRUE.
const char* BoolText(bool value) { return value ? "-1" : "0"; }

}  // namespace

void UnregisterStepQueue() { UnregisterClassW(kQueueClass, ControlModule()); }

CWebControl::CWebControl() : m_events(*this) {
    ControlModuleJournal("create");
    m_queueWindow.Reset(CreateQueueWindow(this));
}

const CLSID& CWebControl::GetControlClsid() const { return kWebControlClsid; }

HWND CWebControl::CreateControlWindow(HWND parent, const RECT& place) {
    // Remembered for the time when there is no window to ask.
    m_place = place;
    const HWND view = CreatePageView(*this, parent, place);
    // The view is created visible, so a Visible put to false beforehand is applied here.
    if (view && !m_visible) ShowWindow(view, SW_HIDE);
    return view;
}

void CWebControl::Trace(const std::string& what) { ControlModuleJournal(what); }

STDMETHODIMP CWebControl::QueryInterface(REFIID iid, void** object) {
    if (object && IsEqualIID(iid, IID_IConnectionPointContainer)) {
        *object = static_cast<IConnectionPointContainer*>(this);
        AddRef();
        return S_OK;
    }
    return CStandInControl::QueryInterface(iid, object);
}

STDMETHODIMP CWebControl::EnumConnectionPoints(IEnumConnectionPoints** points) {
    // The out pointer is cleared even though the call fails, as COM callers expect.
    if (points) *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CWebControl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (!IsEqualIID(iid, kWebEventsIid)) return CONNECT_E_NOCONNECTION;
    // The caller receives its own reference and has to release it.
    m_events.AddRef();
    *point = &m_events;
    return S_OK;
}

const CDispatchMap& CWebControl::GetDispatchMap() const {
    // Built on first use and shared by all instances, so it holds member pointers and nothing of
    // one control.
    static const CDispatchMap map{
        DispMember(L"GoBack", 100, &CWebControl::GoBack),
        DispMember(L"GoForward", 101, &CWebControl::GoForward),
        DispMember(L"GoHome", 102, &CWebControl::GoHome),
        DispMember(L"Navigate", 104, &CWebControl::Navigate),
        DispMember(L"Refresh", DISPID_REFRESH, &CWebControl::Refresh),
        DispMember(L"Refresh2", 105, &CWebControl::Refresh2),
        DispMember(L"Stop", 106, &CWebControl::Stop),
        DispProperty(L"Left", 206, &CWebControl::GetLeft, &CWebControl::PutLeft),
        DispProperty(L"Top", 207, &CWebControl::GetTop, &CWebControl::PutTop),
        DispProperty(L"Width", 208, &CWebControl::GetWidth, &CWebControl::PutWidth),
        DispProperty(L"Height", 209, &CWebControl::GetHeight, &CWebControl::PutHeight),
        DispProperty(L"LocationName", 210, &CWebControl::GetLocationName),
        DispProperty(L"LocationURL", 211, &CWebControl::GetLocationUrl),
        DispProperty(L"Busy", 212, &CWebControl::GetBusy),
        DispProperty(L"Visible", 402, &CWebControl::GetVisible, &CWebControl::PutVisible),
    };
    return map;
}

// ---- navigation ----

bool CWebControl::Go(const std::wstring& address, HistoryMove move) {
    // The sinks are asked before anything changes, so a cancelled move leaves history and queue as
    // they were.
    if (!FireBeforeNavigate(address)) {
        ControlModuleJournal("cancelled " + AfxNarrow(address));
        return false;
    }
    if (move == HistoryMove::Back) {
        // Only the index moves; the entries stay, so GoForward can return to them.
        --m_current;
    } else if (move == HistoryMove::Forward) {
        ++m_current;
    } else {
        // A new address replaces whatever lay ahead. With A, B, C and the index at A, adding D
        // removes B and C and leaves A, D with the index at 1. An empty history is skipped because
        // the position one past the first entry would lie beyond its end.
        if (!m_history.empty())
            m_history.erase(m_history.begin() + static_cast<ptrdiff_t>(m_current) + 1, m_history.end());
        m_history.push_back(address);
        m_current = m_history.size() - 1;
    }
    // The queue order is the order in which sinks hear of it. The page is loaded in this first
    // step, so by NavigateComplete the location and title are the new ones.
    Queue(Step{StepKind::DownloadBegin, address});
    for (const ProgressStep& step : ReadProgressSteps())
        Queue(Step{StepKind::Progress, std::wstring(), step.progress, step.maximum});
    Queue(Step{StepKind::DownloadComplete, address});
    Queue(Step{StepKind::NavigateComplete, address});
    return true;
}

void CWebControl::Queue(Step step) {
    m_steps.push_back(std::move(step));
    // One message is posted for each step. Without a window, or when posting fails, a step runs at
    // once so that the queue does not stall; it is the oldest one, which keeps the order.
    if (!m_queueWindow || !PostMessageW(m_queueWindow.Get(), kRunStep, 0, 0)) RunNextStep();
}

void CWebControl::RunNextStep() {
    // Stop removes steps but not their messages, so a message may find nothing left to do.
    if (m_steps.empty()) return;
    // A sink may let the control go while it is told.
    const CComPtr<IDispatch> self = CComPtr<IDispatch>::CopyOf(static_cast<IDispatch*>(this));
    // Copied and removed before any event is fired, since a sink may call Navigate or Stop and
    // change the queue. It also means that Busy is already false during the last step's event.
    const Step step = m_steps.front();
    m_steps.pop_front();
    switch (step.kind) {
    case StepKind::DownloadBegin:
        // Sinks hear of the download before the file is read.
        FirePlain(kDownloadBegin, "DownloadBegin");
        Reload(step.address);
        break;
    case StepKind::Progress:
        FireProgress(step.progress, step.maximum);
        break;
    case StepKind::DownloadComplete:
        FirePlain(kDownloadComplete, "DownloadComplete");
        break;
    case StepKind::NavigateComplete:
        FireAddress(kNavigateComplete, "NavigateComplete", step.address);
        break;
    }
}

void CWebControl::Reload(const std::wstring& address) {
    // Replaced before ShowNewPage, which lays out whatever page the control holds at that moment.
    // With no window that call does nothing.
    m_page = LoadPage(address);
    m_location = address;
    ControlModuleJournal("page " + AfxNarrow(address) + " " + AfxNarrow(m_page.title));
    ShowNewPage(GetControlWindow());
}

void CWebControl::FollowLink(int link) {
    // The number comes from the view's layout and is checked against the page held now.
    if (link < 0 || static_cast<size_t>(link) >= m_page.links.size()) return;
    // A sink may let the control go while it is told.
    const CComPtr<IDispatch> self = CComPtr<IDispatch>::CopyOf(static_cast<IDispatch*>(this));
    // Copied, because Go may load another page at once when steps cannot be posted, and a
    // reference into m_page would then dangle.
    const std::wstring address = m_page.links[static_cast<size_t>(link)].address;
    ControlModuleJournal("click " + AfxNarrow(address));
    Go(address, HistoryMove::Add);
}

// ---- events ----

bool CWebControl::FireBeforeNavigate(const std::wstring& address) {
    ControlModuleJournal("event BeforeNavigate " + AfxNarrow(address));
    const CBstr url(address), frame{std::wstring()}, headers{std::wstring()};
    CVariant postData;
    // Sinks write their answer here through the by-reference argument. With no sink it stays false
    // and the navigation goes on.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT args[6];
    for (VARIANT& arg : args) VariantInit(&arg);
    // Last argument first.
    args[5].vt = VT_BSTR;
    // The arguments borrow their strings from the locals above, which free them, so the VARIANTs
    // must not be cleared. The pointers hold for the duration of Fire.
    args[5].bstrVal = url.Get();
    args[4].vt = VT_I4;
    args[4].lVal = 0;
    args[3].vt = VT_BSTR;
    args[3].bstrVal = frame.Get();
    args[2].vt = VT_VARIANT | VT_BYREF;
    args[2].pvarVal = postData.Get();
    args[1].vt = VT_BSTR;
    args[1].bstrVal = headers.Get();
    args[0].vt = VT_BOOL | VT_BYREF;
    args[0].pboolVal = &cancel;
    m_events.Fire(kBeforeNavigate, args, 6);
    // Any value other than VARIANT_FALSE cancels, not just -1.
    return cancel == VARIANT_FALSE;
}

void CWebControl::FireProgress(long progress, long maximum) {
    ControlModuleJournal("event ProgressChange " + std::to_string(progress) + " " + std::to_string(maximum));
    VARIANT args[2];
    // Arguments are stored in reverse here too: progress is the first argument and so stands last.
    args[1].vt = VT_I4;
    args[1].lVal = progress;
    args[0].vt = VT_I4;
    args[0].lVal = maximum;
    m_events.Fire(kProgressChange, args, 2);
}

void CWebControl::FireAddress(DISPID id, const char* name, const std::wstring& address) {
    ControlModuleJournal(std::string("event ") + name + " " + AfxNarrow(address));
    const CBstr url(address);
    VARIANT arg;
    arg.vt = VT_BSTR;
    // Borrowed from url, which frees it after the event.
    arg.bstrVal = url.Get();
    m_events.Fire(id, &arg, 1);
}

void CWebControl::FirePlain(DISPID id, const char* name) {
    ControlModuleJournal(std::string("event ") + name);
    m_events.Fire(id, nullptr, 0);
}

// ---- automation: methods ----

CVariant CWebControl::GoBack(const CDispArgs&) {
    // The index is unsigned, so zero must be ruled out before one is subtracted.
    if (m_history.empty() || m_current == 0) {
        ControlModuleJournal("call GoBack -> E_FAIL");
        throw COleException(E_FAIL);
    }
    ControlModuleJournal("call GoBack");
    // The index is not moved here but in Go, after the sinks have agreed, so a cancelled GoBack
    // stays on the current entry.
    Go(m_history[m_current - 1], HistoryMove::Back);
    return CVariant();
}

CVariant CWebControl::GoForward(const CDispArgs&) {
    // Adding to the index rather than subtracting from the size avoids wrapping below zero.
    if (m_history.empty() || m_current + 1 >= m_history.size()) {
        ControlModuleJournal("call GoForward -> E_FAIL");
        throw COleException(E_FAIL);
    }
    ControlModuleJournal("call GoForward");
    Go(m_history[m_current + 1], HistoryMove::Forward);
    return CVariant();
}

CVariant CWebControl::GoHome(const CDispArgs&) {
    ControlModuleJournal("call GoHome");
    // Counts as a new navigation, so entries ahead of the current one are dropped.
    Go(L"about:blank", HistoryMove::Add);
    return CVariant();
}

CVariant CWebControl::Navigate(const CDispArgs& args) {
    const std::wstring address = args[0].ToWideString();
    ControlModuleJournal("call Navigate " + AfxNarrow(address));
    Go(address, HistoryMove::Add);
    return CVariant();
}

CVariant CWebControl::Refresh(const CDispArgs&) {
    ControlModuleJournal("call Refresh");
    // The page read again: no new navigation, no history entry.
    if (!m_history.empty()) {
        // This step alone makes the page load again. BeforeNavigate is not fired, so a sink cannot
        // cancel a refresh.
        Queue(Step{StepKind::DownloadBegin, m_history[m_current]});
        Queue(Step{StepKind::DownloadComplete, m_history[m_current]});
    }
    return CVariant();
}

CVariant CWebControl::Refresh2(const CDispArgs& args) {
    ControlModuleJournal("call Refresh2");
    // The arguments are not looked at, so every kind of refresh does the same.
    return Refresh(args);
}

CVariant CWebControl::Stop(const CDispArgs&) {
    // Steps other than progress stay queued, so sinks still get DownloadComplete and
    // NavigateComplete. Messages of the removed steps then serve the later ones.
    ControlModuleJournal("call Stop");
    // The download ends at once: its remaining progress is not told.
    for (auto step = m_steps.begin(); step != m_steps.end();)
        step = step->kind == StepKind::Progress ? m_steps.erase(step) : step + 1;
    return CVariant();
}

// ---- automation: properties ----

RECT CWebControl::Place() const {
    // The window is asked when there is one, since it may have been moved by others; otherwise the
    // remembered rectangle answers.
    const HWND window = GetControlWindow();
    if (!window) return m_place;
    RECT place = {};
    GetWindowRect(window, &place);
    // Turns screen coordinates into the parent's, the ones MoveWindow takes. The count of 2 treats
    // the rectangle as its two corner points.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void CWebControl::PutPlace(const RECT& place, bool sizeMayChange) {
    // Read before anything moves, for the size comparison at the end.
    const RECT old = Place();
    m_place = place;
    // A negative width becomes zero: with left at 10, putting -5 gives a right edge of 5, which is
    // raised to 10. Height is treated the same way.
    if (m_place.right < m_place.left) m_place.right = m_place.left;
    if (m_place.bottom < m_place.top) m_place.bottom = m_place.top;
    if (const HWND window = GetControlWindow()) {
        MoveWindow(window, m_place.left, m_place.top, m_place.right - m_place.left, m_place.bottom - m_place.top, TRUE);
        // The site keeps the rectangle it lays the control out by.
        CComPtr<IOleInPlaceSite> site;
        if (GetSite() && SUCCEEDED(GetSite()->QueryInterface(IID_IOleInPlaceSite, site.OutVoid())) && site)
            site->OnPosRectChange(&m_place);
    }
    // Compared after the limits above, so a request that leaves the size unchanged fires nothing.
    // The window has already moved, so a sink that reads Width gets the new value.
    if (sizeMayChange && (m_place.right - m_place.left != old.right - old.left ||
                          m_place.bottom - m_place.top != old.bottom - old.top))
        FirePlain(kWindowResize, "WindowResize");
}

CVariant CWebControl::GetLeft() { return CVariant(Place().left); }
CVariant CWebControl::GetTop() { return CVariant(Place().top); }
CVariant CWebControl::GetWidth() { return CVariant(Place().right - Place().left); }
CVariant CWebControl::GetHeight() { return CVariant(Place().bottom - Place().top); }

void CWebControl::PutLeft(const CVariant& value) {
    const long left = value.ToLong();
    ControlModuleJournal("put Left " + std::to_string(left));
    RECT place = Place();
    // Both edges shift, which keeps the width: 10 to 110 put at 30 becomes 30 to 130.
    OffsetRect(&place, left - place.left, 0);
    PutPlace(place, false);
}

void CWebControl::PutTop(const CVariant& value) {
    const long top = value.ToLong();
    ControlModuleJournal("put Top " + std::to_string(top));
    RECT place = Place();
    OffsetRect(&place, 0, top - place.top);
    PutPlace(place, false);
}

void CWebControl::PutWidth(const CVariant& value) {
    const long width = value.ToLong();
    ControlModuleJournal("put Width " + std::to_string(width));
    RECT place = Place();
    // The left edge stays, so the control grows or shrinks at its right.
    place.right = place.left + width;
    PutPlace(place, true);
}

void CWebControl::PutHeight(const CVariant& value) {
    const long height = value.ToLong();
    ControlModuleJournal("put Height " + std::to_string(height));
    RECT place = Place();
    place.bottom = place.top + height;
    PutPlace(place, true);
}

// A page without a title is named by its address.
CVariant CWebControl::GetLocationName() { return CVariant(m_page.title.empty() ? m_location : m_page.title); }
CVariant CWebControl::GetLocationUrl() { return CVariant(m_location); }
// Busy as long as steps wait, including those of a refresh.
CVariant CWebControl::GetBusy() { return CVariant::FromBool(!m_steps.empty()); }

CVariant CWebControl::GetVisible() {
    const HWND window = GetControlWindow();
    // Reads the window's own style bit; IsWindowVisible would also report false when just a parent
    // is hidden.
    return CVariant::FromBool(window ? (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0 : m_visible);
}

void CWebControl::PutVisible(const CVariant& value) {
    // Kept even without a window, so that CreateControlWindow can apply it later.
    m_visible = value.ToBool();
    ControlModuleJournal(std::string("put Visible ") + BoolText(m_visible));
    // Shows the window without activating it, so a script that sets Visible does not take the
    // activation away from another window.
    if (const HWND window = GetControlWindow()) ShowWindow(window, m_visible ? SW_SHOWNA : SW_HIDE);
}
