// The browser control stand-in hosted as the news window hosts it, through
// CWnd::CreateControl in a window of the test's own, with an event sink of
// the test's own: the events of a navigation and their arguments in
// order, the progress steps of its settings, the history and its ends,
// error pages, cancelling, placement and visibility, several sinks, a
// link clicked on the painted page, and its journal.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "framework/Bstr.h"
#include "framework/OleException.h"
#include "framework/Text.h"
#include "framework/Wnd.h"
#include "tests/support/Screenshot.h"
#include "tests/support/UiRobot.h"
#include "tests/support/WebControlsCopy.h"

namespace {

using namespace webctl;

// The same id goes to CreateControl and to ui::ClickAt, which is how a click finds the control
// among the parent's children, so both uses must agree.
constexpr UINT kBrowserId = 1000;
// The link test compares pixels with this value exactly, so a blended shade at the edge of a
// letter does not count as a link.
constexpr COLORREF kLinkBlue = RGB(0, 0, 238);

// A null BSTR reads as the empty string, and SysStringLen supplies the length so that embedded
// zeros do not cut the text short. Any other type gives a marker instead of a conversion: a VT_I4,
// whose value is 3, reads "<type 3>", and the comparison of lines then fails with the wrong type
// in sight.
std::string Text(const VARIANT& v) {
    return v.vt == VT_BSTR ? AfxNarrow(v.bstrVal ? v.bstrVal : L"", v.bstrVal ? SysStringLen(v.bstrVal) : 0)
                           : "<type " + std::to_string(v.vt) + ">";
}

// A sink of the control's events: each event as a line, "BeforeNavigate
// <url>", "ProgressChange <p> <max>", ... ; a BeforeNavigate whose
// arguments are not as the events' interface gives them reads "bad".
class CEventSink : public IDispatch {
public:
    // The events' own interface is a dispinterface, so the IDispatch pointer answers for it as
    // well; a connection point may ask a sink for either.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kWebControlEventsIid)) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    // Reaching zero deletes nothing: the sinks are fixture members or locals and die with their
    // scope. The count exists so that a test can check that every reference taken was given back.
    STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(InterlockedDecrement(&m_refs)); }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // DISPPARAMS holds its arguments last to first, so a[n - 1] is the first one declared. With
    // the six of BeforeNavigate, a[5] is the address and a[0] the cancel flag. Malformed arguments
    // are recorded as a "bad" line and still answered with S_OK, so they surface in the test's
    // comparison and not as a failure inside the control.
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
        const UINT n = params ? params->cArgs : 0;
        const VARIANT* a = n ? params->rgvarg : nullptr;
        switch (id) {
        case kBeforeNavigate:
            // The count is tested first, so the short circuit keeps the indexes below within the
            // array. The type of a[0] is likewise checked before its pointer is followed, and the
            // flag has to arrive as VARIANT_FALSE.
            if (n != 6 || a[5].vt != VT_BSTR || a[4].vt != VT_I4 || a[3].vt != VT_BSTR ||
                a[2].vt != (VT_VARIANT | VT_BYREF) || a[1].vt != VT_BSTR || a[0].vt != (VT_BOOL | VT_BYREF) ||
                *a[0].pboolVal != VARIANT_FALSE) {
                m_lines.push_back("BeforeNavigate bad");
                break;
            }
            // The line is recorded before the cancelling and the callback, so a cancelled
            // navigation still leaves its BeforeNavigate behind.
            m_lines.push_back("BeforeNavigate " + Text(a[5]));
            // The flag is passed by reference: writing through pboolVal is what hands the answer
            // back to the control.
            if (m_cancel && Text(a[5]) == *m_cancel) *a[0].pboolVal = VARIANT_TRUE;
            // This runs last because the callback may unadvise this very sink; nothing after it
            // touches the event's arguments.
            if (m_onBeforeNavigate) m_onBeforeNavigate();
            break;
        case kNavigateComplete:
            m_lines.push_back(n == 1 ? "NavigateComplete " + Text(a[0]) : "NavigateComplete bad");
            break;
        case kProgressChange:
            // Reversed order again: a[1] is the progress and a[0] the maximum, so a step of 10 out
            // of 100 reads "ProgressChange 10 100".
            m_lines.push_back(n == 2 && a[1].vt == VT_I4 && a[0].vt == VT_I4
                                  ? "ProgressChange " + std::to_string(a[1].lVal) + " " + std::to_string(a[0].lVal)
                                  : "ProgressChange bad");
            break;
        case kDownloadBegin: m_lines.push_back(n == 0 ? "DownloadBegin" : "DownloadBegin bad"); break;
        case kDownloadComplete: m_lines.push_back(n == 0 ? "DownloadComplete" : "DownloadComplete bad"); break;
        case kWindowResize: m_lines.push_back(n == 0 ? "WindowResize" : "WindowResize bad"); break;
        // An unexpected event still gets a line, so tests that compare the whole list fail on it.
        default: m_lines.push_back("event " + std::to_string(id)); break;
        }
        return S_OK;
    }

    std::vector<std::string> m_lines;
    std::optional<std::string> m_cancel;  // the address whose BeforeNavigate is cancelled
    // Runs inside the control's event call, before the control gets its answer.
    std::function<void()> m_onBeforeNavigate;
    // Starts at zero, not one, as the owner holds no counted reference; once the control has let
    // go it must be zero again.
    LONG m_refs = 0;
};

// Matches by prefix, so "NavigateComplete" counts completions of whatever address, while a start
// that includes the address counts that one alone.
size_t Count(const std::vector<std::string>& lines, const std::string& start) {
    size_t n = 0;
    for (const auto& line : lines) n += line.compare(0, start.size(), start) == 0;
    return n;
}

// Builds the full list of events one successful navigation must give. Navigation(u, {"50 100"})
// yields BeforeNavigate u, DownloadBegin, ProgressChange 50 100, DownloadComplete,
// NavigateComplete u; an empty progress list leaves the other four.
std::vector<std::string> Navigation(const std::string& url, const std::vector<std::string>& progress) {
    std::vector<std::string> lines{"BeforeNavigate " + url, "DownloadBegin"};
    for (const auto& step : progress) lines.push_back("ProgressChange " + step);
    lines.push_back("DownloadComplete");
    lines.push_back("NavigateComplete " + url);
    return lines;
}

std::string FileUrl(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return "file:///" + path;
}

// Google Test builds a fresh fixture for each test, so the sink, history, pages and control start
// anew every time. The control and the sink live on the test's own thread, and a test sees later
// events by running messages through PumpUntil or one of the helpers built on it.
class WebControlTest : public ::testing::Test {
protected:
    // COM must be up before the control is created, the parent must exist to host it, and the sink
    // can connect only once there is a control. A failed ASSERT here skips the test body but not
    // TearDown, which therefore has to cope with a half-built fixture.
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(m_copy.Ok()) << BinPath("webctl.dll");
        // The system's STATIC class saves registering one. The parent has to be visible because
        // IsWindowVisible answers false for a child of a hidden window, and the visibility test
        // relies on that call.
        m_parent.Reset(CreateWindowExA(0, "STATIC", "News host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 480,
                                       380, nullptr, nullptr, nullptr, nullptr));
        ASSERT_TRUE(m_parent);
        const std::string folder = m_pages.Folder();
        m_index = folder + "\\index.html";
        m_second = folder + "\\second.html";
        // The link comes first in the body because the click test expects its pixels within the
        // top 40 rows. Its address is relative, so following it also tests resolving against the
        // page's own address.
        WriteFileText(m_index,
                      "<html><head><title>Tallmark Index</title></head><body><a href=\"second.html\">To the second "
                      "page</a><h1>Latest news</h1><p>Words on the first page.</p></body></html>");
        WriteFileText(m_second, "<title>Second Page</title><h2>More news</h2><p><a href=\"index.html\">Back</a></p>");
        // The rectangle gives left, top, right and bottom, so the control is 400 wide and 300 high
        // at 10, 20; the placement test reads these numbers back.
        ASSERT_TRUE(m_control.CreateControl(kWebControlClsid, "MsBrowser", WS_VISIBLE, {10, 20, 410, 320},
                                            m_parent.Get(), kBrowserId));
        ASSERT_TRUE(Advise(m_sink, m_cookie));
    }

    // Undoes SetUp in reverse: the sink is disconnected while the control still exists, the
    // control goes before its parent window, and unused libraries are freed before COM is shut
    // down. A cookie of zero means that no connection is left to undo.
    void TearDown() override {
        if (m_cookie) Unadvise(m_cookie);
        m_control.DestroyControl();
        m_parent.Reset();
        CoFreeUnusedLibraries();
        OleUninitialize();
    }

    // Asks the control anew on each call and gives a null pointer if a step fails, so callers must
    // test the result. The fixture stores no connection point, and so holds no extra reference
    // when the control is destroyed.
    CComPtr<IConnectionPoint> Point() {
        CComPtr<IConnectionPoint> point;
        IUnknown* control = m_control.GetControlUnknown();
        CComPtr<IConnectionPointContainer> container;
        if (control) control->QueryInterface(IID_IConnectionPointContainer, container.OutVoid());
        if (container) container->FindConnectionPoint(kWebControlEventsIid, point.Out());
        return point;
    }
    bool Advise(CEventSink& sink, DWORD& cookie) {
        CComPtr<IConnectionPoint> point = Point();
        return point && point->Advise(&sink, &cookie) == S_OK;
    }
    // Clears the caller's cookie whatever the outcome, so that TearDown does not disconnect a
    // second time after a test has done so itself.
    HRESULT Unadvise(DWORD& cookie) {
        CComPtr<IConnectionPoint> point = Point();
        const HRESULT hr = point ? point->Unadvise(cookie) : E_FAIL;
        cookie = 0;
        return hr;
    }

    // Runs the window's messages until `done`; false after the timeout.
    static bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000) {
        // The unsigned subtraction below stays right when the tick count wraps: from 0xFFFFFFF0 to
        // 0x10 is 0x20, or 32 ms. The condition is tested before the first message is run, so one
        // that already holds returns at once with nothing dispatched.
        const DWORD start = GetTickCount();
        while (!done()) {
            MSG message;
            // A null window takes messages for every window of this thread, the control's
            // included, not just the parent's.
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            if (GetTickCount() - start > timeoutMs) return false;
            // Gives up the processor between rounds so that the wait does not spin.
            Sleep(5);
        }
        return true;
    }
    // Runs the messages due now and a little longer.
    static void Settle() {
        // The condition is the passing of time alone, about 150 ms, so the wait ends well before
        // the timeout. Tests call this before comparing whole lists, to let a surplus late event
        // arrive and spoil the match.
        const DWORD start = GetTickCount();
        PumpUntil([start] { return GetTickCount() - start > 150; });
    }
    // The count is the total in the list, not the number still to come; after a clear it starts
    // from one again.
    bool WaitForCompletions(size_t count) {
        return PumpUntil([&] { return Count(m_sink.m_lines, "NavigateComplete") >= count; });
    }

    void Navigate(const std::string& url) { m_control.InvokeHelper(kNavigate, DISPATCH_METHOD, {CVariant(url)}); }
    // Counts the completions before navigating, so it works whether or not the list was cleared. A
    // failed ASSERT leaves this helper but not the calling test.
    void NavigateAndWait(const std::string& url) {
        const size_t before = Count(m_sink.m_lines, "NavigateComplete");
        Navigate(url);
        ASSERT_TRUE(WaitForCompletions(before + 1)) << url;
        Settle();
    }
    std::string Location() { return m_control.GetProperty(kLocationUrl).ToString(); }
    std::string Title() { return m_control.GetProperty(kLocationName).ToString(); }
    // The status a failing call raised; S_OK when it did not fail.
    SCODE Failure(DISPID id) {
        try {
            m_control.InvokeHelper(id, DISPATCH_METHOD);
        } catch (const COleDispatchException& e) {
            return e.m_scError;
        } catch (const COleException& e) {
            return e.m_sc;
        }
        return S_OK;
    }
    RECT WindowPlace() {
        RECT place = {};
        GetWindowRect(m_control.GetSafeHwnd(), &place);
        // A null source window means screen coordinates, and the RECT is passed as its two corner
        // points, hence the count of 2. The result is in the parent's client area, the same terms
        // as Left and Top.
        MapWindowPoints(nullptr, m_parent.Get(), reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    // Members are destroyed in reverse order, so the copy, declared first, outlives the control,
    // and so does the sink.
    CWebControlCopy m_copy;
    CTempFile m_pages{"pages"};
    std::string m_index, m_second;
    CWindowHandle m_parent;
    CEventSink m_sink;
    DWORD m_cookie = 0;
    CWnd m_control;
};

TEST_F(WebControlTest, MembersAnswerByIdAndByName) {
    struct Name {
        const wchar_t* name;
        DISPID id;
    };
    // The last two entries repeat earlier members in lower case: the lookup of names must ignore
    // case.
    const Name names[] = {{L"GoBack", kGoBack},     {L"GoForward", kGoForward},  {L"GoHome", kGoHome},
                          {L"Navigate", kNavigate}, {L"Refresh", kRefresh},      {L"Refresh2", kRefresh2},
                          {L"Stop", kStop},         {L"Left", kLeft},            {L"Top", kTop},
                          {L"Width", kWidth},       {L"Height", kHeight},        {L"LocationName", kLocationName},
                          {L"LocationURL", kLocationUrl}, {L"Busy", kBusy},      {L"Visible", kVisible},
                          {L"navigate", kNavigate}, {L"locationurl", kLocationUrl}};
    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(m_control.GetControlUnknown()->QueryInterface(IID_IDispatch, dispatch.OutVoid()), S_OK);
    for (const Name& member : names) {
        LPOLESTR name[] = {const_cast<LPOLESTR>(member.name)};
        DISPID id = 0;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, name, 1, LOCALE_USER_DEFAULT, &id), S_OK) << member.name;
        EXPECT_EQ(id, member.id) << member.name;
    }
    // Before any navigation: no address, nothing under way.
    EXPECT_EQ(Location(), "");
    EXPECT_FALSE(m_control.GetProperty(kBusy).ToBool());
    EXPECT_THROW(m_control.InvokeHelper(kNavigate, DISPATCH_METHOD), CException) << "the address is needed";
}

TEST_F(WebControlTest, NavigateFiresBeforeNavigateAtOnceAndTheRestInOrderWithTheChosenProgress) {
    // The blank after the first comma must be tolerated, and values outside 0 to max, such as
    // 200/100 and -1/100, must reach the sink unchanged.
    m_copy.SetProgressSteps("10/100, 50/100,0/0,200/100,-1/100");
    const std::string url = FileUrl(m_index);
    // Further arguments, as a caller may give them, are ignored.
    m_control.InvokeHelper(kNavigate, DISPATCH_METHOD, {CVariant(url), CVariant(0L), CVariant(std::string())});
    // No message has been run since the call, so whatever is in the list was fired from inside
    // Navigate itself.
    EXPECT_EQ(m_sink.m_lines, std::vector<std::string>{"BeforeNavigate " + url}) << "only BeforeNavigate at once";
    EXPECT_TRUE(m_control.GetProperty(kBusy).ToBool());
    ASSERT_TRUE(WaitForCompletions(1));
    Settle();
    EXPECT_EQ(m_sink.m_lines, Navigation(url, {"10 100", "50 100", "0 0", "200 100", "-1 100"}));
    EXPECT_FALSE(m_control.GetProperty(kBusy).ToBool());
    EXPECT_EQ(Location(), url);
    EXPECT_EQ(Title(), "Tallmark Index");

    const auto journal = m_copy.Journal();
    std::vector<std::string> told;
    // Keeps the calls and events; lines of other kinds, such as "create" and "page", are checked
    // on their own below.
    for (const auto& line : journal)
        if (line.compare(0, 5, "call ") == 0 || line.compare(0, 6, "event ") == 0) told.push_back(line);
    const std::vector<std::string> expected{"call Navigate " + url,
                                            "event BeforeNavigate " + url,
                                            "event DownloadBegin",
                                            "event ProgressChange 10 100",
                                            "event ProgressChange 50 100",
                                            "event ProgressChange 0 0",
                                            "event ProgressChange 200 100",
                                            "event ProgressChange -1 100",
                                            "event DownloadComplete",
                                            "event NavigateComplete " + url};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(journal.front(), "create");
    EXPECT_EQ(Count(journal, "page " + url + " Tallmark Index"), 1u);
}

TEST_F(WebControlTest, FiresItsDefaultStepsWithoutTheSettingAndNoneForAnEmptyOne) {
    const std::string url = FileUrl(m_index);
    NavigateAndWait(url);
    EXPECT_EQ(m_sink.m_lines, Navigation(url, {"30 100", "60 100", "100 100", "-1 100"}));
    m_sink.m_lines.clear();
    m_copy.SetProgressSteps("");
    // The address goes in as a plain path, and the events must repeat it as given, not as a file
    // URL.
    NavigateAndWait(m_second);
    EXPECT_EQ(m_sink.m_lines, Navigation(m_second, {}));
}

TEST_F(WebControlTest, GoesBackAndForwardThroughItsHistoryAndFailsAtEitherEnd) {
    m_copy.SetProgressSteps("");
    EXPECT_EQ(Failure(kGoBack), E_FAIL) << "nothing to go back to";
    EXPECT_EQ(Failure(kGoForward), E_FAIL);
    EXPECT_TRUE(m_sink.m_lines.empty());

    // The three entries differ in form: a file URL, a plain path, and a path to no file, whose
    // error page must take its place in the history too. After all three the position is at c, so
    // two steps back reach a.
    const std::string a = FileUrl(m_index), b = m_second, c = m_pages.Folder() + "\\missing.html";
    NavigateAndWait(a);
    NavigateAndWait(b);
    NavigateAndWait(c);
    m_sink.m_lines.clear();

    ASSERT_EQ(Failure(kGoBack), S_OK);
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(Location(), b);
    ASSERT_EQ(Failure(kGoBack), S_OK);
    ASSERT_TRUE(WaitForCompletions(2));
    EXPECT_EQ(Location(), a);
    EXPECT_EQ(Failure(kGoBack), E_FAIL) << "at the first page";
    // Gives a navigation wrongly started by the failed call time to show itself.
    Settle();
    EXPECT_EQ(Location(), a) << "a failed GoBack leaves the history as it was";
    ASSERT_EQ(Failure(kGoForward), S_OK);
    ASSERT_TRUE(WaitForCompletions(3));
    EXPECT_EQ(Location(), b);
    Settle();
    std::vector<std::string> expected = Navigation(b, {});
    for (const auto& line : Navigation(a, {})) expected.push_back(line);
    for (const auto& line : Navigation(b, {})) expected.push_back(line);
    EXPECT_EQ(m_sink.m_lines, expected);

    // A new address from the middle drops what lay ahead.
    NavigateAndWait(a);
    EXPECT_EQ(Failure(kGoForward), E_FAIL);
    ASSERT_EQ(Failure(kGoBack), S_OK);
    // Five since the last clear: back, back, forward, the new address, and the step back just
    // made.
    ASSERT_TRUE(WaitForCompletions(5));
    EXPECT_EQ(Location(), b);
    const auto journal = m_copy.Journal();
    // One failure came before the first navigation and one at the first page; GoForward likewise
    // failed once at the start and once after the new address.
    EXPECT_EQ(Count(journal, "call GoBack -> E_FAIL"), 2u);
    EXPECT_EQ(Count(journal, "call GoForward -> E_FAIL"), 2u);
}

TEST_F(WebControlTest, AnAddressItCannotReachShowsAnErrorPageAndStillCompletes) {
    m_copy.SetProgressSteps("50/100,-1/100");
    // A missing file, a web address, a folder and an empty address. The order matters to the end
    // of the test, where one step back from the last must reach the folder.
    const std::string unreachable[] = {m_pages.Folder() + "\\missing.html", "http://www.tallmark.com/",
                                       FileUrl(m_pages.Folder()), ""};
    for (const std::string& url : unreachable) {
        m_sink.m_lines.clear();
        NavigateAndWait(url);
        EXPECT_EQ(m_sink.m_lines, Navigation(url, {"50 100", "-1 100"})) << url;
        EXPECT_EQ(Location(), url);
        EXPECT_EQ(Title(), "Cannot open page") << url;
    }
    // Error pages are history entries too.
    m_sink.m_lines.clear();
    ASSERT_EQ(Failure(kGoBack), S_OK);
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(Location(), FileUrl(m_pages.Folder()));
}

TEST_F(WebControlTest, ASinkCancellingBeforeNavigateStopsTheNavigation) {
    m_copy.SetProgressSteps("");
    NavigateAndWait(m_index);
    m_sink.m_lines.clear();
    // The sink compares the whole address, so this must be the same text that is passed to
    // Navigate.
    m_sink.m_cancel = m_second;
    Navigate(m_second);
    Settle();
    EXPECT_EQ(m_sink.m_lines, std::vector<std::string>{"BeforeNavigate " + m_second});
    EXPECT_EQ(Location(), m_index);
    EXPECT_EQ(Failure(kGoBack), E_FAIL) << "a cancelled navigation adds no history entry";
}

TEST_F(WebControlTest, PlacementInPixelsOfTheParentMovesTheWindowAndASizeChangeFiresWindowResize) {
    struct Expected {
        DISPID id;
        long value;
    };
    for (const Expected& e : {Expected{kLeft, 10}, Expected{kTop, 20}, Expected{kWidth, 400}, Expected{kHeight, 300}})
        EXPECT_EQ(m_control.GetProperty(e.id).ToLong(), e.value) << e.id;

    struct Put {
        DISPID id;
        long value;
        RECT place;
        size_t resizes;
    };
    // The rows build on one another, and resizes is a running total. Left 5 keeps the width of
    // 400, so the right edge is 405 and no event fires; Width 300 moves that edge to 305 and fires
    // the first. The last two rows put values already in force, so the total stays at 2.
    const Put puts[] = {
        {kLeft, 5, {5, 20, 405, 320}, 0},     {kTop, 7, {5, 7, 405, 307}, 0},
        {kWidth, 300, {5, 7, 305, 307}, 1},   {kHeight, 200, {5, 7, 305, 207}, 2},
        {kWidth, 300, {5, 7, 305, 207}, 2},   {kHeight, 200, {5, 7, 305, 207}, 2},
    };
    for (const Put& put : puts) {
        m_control.SetProperty(put.id, CVariant(put.value));
        const RECT place = WindowPlace();
        const std::string what = "put " + std::to_string(put.id) + " " + std::to_string(put.value);
        EXPECT_EQ(place.left, put.place.left) << what;
        EXPECT_EQ(place.top, put.place.top) << what;
        EXPECT_EQ(place.right, put.place.right) << what;
        EXPECT_EQ(place.bottom, put.place.bottom) << what;
        EXPECT_EQ(m_control.GetProperty(put.id).ToLong(), put.value) << what;
        EXPECT_EQ(Count(m_sink.m_lines, "WindowResize"), put.resizes) << what;
    }
    EXPECT_EQ(m_sink.m_lines.size(), 2u) << "nothing but the resizes";

    EXPECT_TRUE(m_control.GetProperty(kVisible).ToBool());
    m_control.SetProperty(kVisible, CVariant::FromBool(false));
    EXPECT_FALSE(IsWindowVisible(m_control.GetSafeHwnd()));
    EXPECT_FALSE(m_control.GetProperty(kVisible).ToBool());
    m_control.SetProperty(kVisible, CVariant::FromBool(true));
    EXPECT_TRUE(IsWindowVisible(m_control.GetSafeHwnd()));
    EXPECT_TRUE(m_control.GetProperty(kVisible).ToBool());
    const auto journal = m_copy.Journal();
    EXPECT_EQ(Count(journal, "put Width 300"), 2u);
    EXPECT_EQ(Count(journal, "put Visible 0"), 1u);
    // True is written as -1 because that is the value of VARIANT_TRUE.
    EXPECT_EQ(Count(journal, "put Visible -1"), 1u);
}

TEST_F(WebControlTest, AClickOnAPaintedLinkNavigatesToItsAddressAndAddsAHistoryEntry) {
    m_copy.SetProgressSteps("");
    const std::string url = FileUrl(m_index);
    NavigateAndWait(url);
    const Screenshot shot = ShootClient(m_control.GetSafeHwnd());
    ASSERT_GT(shot.width, 0);
    POINT link = {-1, -1};
    bool black = false;
    // Scans row by row, so the point kept is the leftmost link pixel of the topmost row that has
    // one; a negative x means none has been found yet.
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            if (shot.At(x, y) == kLinkBlue && link.x < 0) link = {x, y};
            black |= shot.At(x, y) == RGB(0, 0, 0);
        }
    ASSERT_GE(link.x, 0) << "no link drawn in blue";
    EXPECT_TRUE(black) << "no text drawn in black";
    EXPECT_LT(link.y, 40) << "the link is the page's first line";

    m_sink.m_lines.clear();
    ui::ClickAt(m_parent.Get(), kBrowserId, link);
    const std::string second = FileUrl(m_second);
    // The test runs no messages of its own after the click, so BeforeNavigate must have been fired
    // by the time ClickAt returns.
    ASSERT_FALSE(m_sink.m_lines.empty());
    EXPECT_EQ(m_sink.m_lines.front(), "BeforeNavigate " + second);
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(Location(), second);
    EXPECT_EQ(Title(), "Second Page");
    EXPECT_EQ(Count(m_copy.Journal(), "click " + second), 1u);

    // A click beside the text goes nowhere.
    m_sink.m_lines.clear();
    // A point near the lower right corner, well away from the short page's few lines.
    ui::ClickAt(m_parent.Get(), kBrowserId, {shot.width - 30, shot.height - 10});
    Settle();
    EXPECT_TRUE(m_sink.m_lines.empty());

    ASSERT_EQ(Failure(kGoBack), S_OK);
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(Location(), url);
}

TEST_F(WebControlTest, RefreshReadsThePageAgainWithoutANewNavigation) {
    m_copy.SetProgressSteps("");
    ASSERT_EQ(Failure(kRefresh), S_OK) << "nothing shown: nothing to refresh";
    Settle();
    EXPECT_TRUE(m_sink.m_lines.empty());
    NavigateAndWait(m_index);
    // The file changes under the same name, so the new title can come only from reading it again.
    WriteFileText(m_index, "<title>Changed</title><p>new</p>");
    m_sink.m_lines.clear();
    ASSERT_EQ(Failure(kRefresh), S_OK);
    // A refresh fires no NavigateComplete, so the end of the download is what to wait for;
    // WaitForCompletions would run into its timeout.
    ASSERT_TRUE(PumpUntil([&] { return Count(m_sink.m_lines, "DownloadComplete") == 1; }));
    Settle();
    EXPECT_EQ(m_sink.m_lines, (std::vector<std::string>{"DownloadBegin", "DownloadComplete"}));
    EXPECT_EQ(Title(), "Changed");
    EXPECT_EQ(Location(), m_index);
    EXPECT_EQ(Failure(kGoBack), E_FAIL) << "still one history entry";
    m_sink.m_lines.clear();
    ASSERT_EQ(Failure(kRefresh2), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return Count(m_sink.m_lines, "DownloadComplete") == 1; }));
}

TEST_F(WebControlTest, StopDropsTheProgressStillDueButCompletes) {
    m_copy.SetProgressSteps("10/100,20/100,30/100");
    Navigate(m_index);
    // Stop comes before any message has been run, so none of the three steps has fired yet and all
    // of them must be dropped. The page itself is still loaded and shown, as its title proves.
    ASSERT_EQ(Failure(kStop), S_OK);
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(m_sink.m_lines, Navigation(m_index, {}));
    EXPECT_EQ(Title(), "Tallmark Index");
}

TEST_F(WebControlTest, SeveralSinksEachGetTheEventsUntilTheyUnadvise) {
    m_copy.SetProgressSteps("");
    CEventSink second;
    DWORD secondCookie = 0;
    ASSERT_TRUE(Advise(second, secondCookie));
    EXPECT_NE(secondCookie, m_cookie);
    NavigateAndWait(m_index);
    EXPECT_EQ(second.m_lines, m_sink.m_lines);
    EXPECT_EQ(Unadvise(secondCookie), S_OK);
    DWORD gone = secondCookie;
    EXPECT_EQ(Unadvise(gone), CONNECT_E_NOCONNECTION);
    m_sink.m_lines.clear();
    const size_t secondSaw = second.m_lines.size();
    NavigateAndWait(m_second);
    EXPECT_EQ(second.m_lines.size(), secondSaw);
    EXPECT_EQ(m_sink.m_lines, Navigation(m_second, {}));
    // This matters because the second sink is a local: a reference kept by the control would point
    // at a dead object once the test returns.
    EXPECT_EQ(second.m_refs, 0) << "the control let go of the sink";

    // A sink that unadvises itself while it is told.
    m_sink.m_lines.clear();
    // The control must stand the loss of a connection while it is telling its sinks. The list then
    // ends at BeforeNavigate, since the rest is fired after the sink has gone, and the cleared
    // cookie keeps TearDown from disconnecting again.
    m_sink.m_onBeforeNavigate = [&] { Unadvise(m_cookie); };
    Navigate(m_index);
    Settle();
    EXPECT_EQ(m_sink.m_lines, std::vector<std::string>{"BeforeNavigate " + m_index});

    // Only the events' own interface has a connection point.
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(m_control.GetControlUnknown()->QueryInterface(IID_IConnectionPointContainer, container.OutVoid()), S_OK);
    CComPtr<IConnectionPoint> other;
    EXPECT_EQ(container->FindConnectionPoint(IID_IPropertyNotifySink, other.Out()), CONNECT_E_NOCONNECTION);
    CComPtr<IConnectionPoint> point = Point();
    IID iid = {};
    EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_TRUE(IsEqualIID(iid, kWebControlEventsIid));
}

TEST_F(WebControlTest, ShowsMalformedAndHugePagesAndCompletes) {
    m_copy.SetProgressSteps("");
    std::string binary;
    // The i / 7 term shifts the pattern so that it does not simply repeat every 256 bytes: i = 6
    // gives 186, i = 7 gives 217 + 1 = 218. The very first byte is zero, so a reader that stops at
    // a zero would see an empty page.
    for (int i = 0; i < 300000; ++i) binary += static_cast<char>((i * 31 + i / 7) % 256);
    const std::string binaryPage = m_pages.Folder() + "\\binary.html";
    WriteFileText(binaryPage, binary);
    // Grows past 5 MB from a fragment whose p, b and a tags are never closed and whose href has no
    // quotes, so open elements pile up through the whole page.
    std::string huge = "<title>Huge</title>";
    while (huge.size() < 5 * 1024 * 1024) huge += "<p>line <b>after <a href=x.html>line ";
    const std::string hugePage = m_pages.Folder() + "\\huge.html";
    WriteFileText(hugePage, huge);
    for (const std::string& page : {binaryPage, hugePage}) {
        m_sink.m_lines.clear();
        NavigateAndWait(page);
        EXPECT_EQ(m_sink.m_lines, Navigation(page, {})) << page;
        EXPECT_GT(ShootClient(m_control.GetSafeHwnd()).width, 0) << page;
        // Scrolled to its end and back, as a reader would.
        SendMessageA(m_control.GetSafeHwnd(), WM_VSCROLL, SB_BOTTOM, 0);
        SendMessageA(m_control.GetSafeHwnd(), WM_VSCROLL, SB_PAGEUP, 0);
        EXPECT_GT(ShootClient(m_control.GetSafeHwnd()).width, 0) << page;
    }
}

TEST_F(WebControlTest, LettingGoOfTheControlWhileANavigationIsUnderWayEndsItQuietly) {
    Navigate(m_index);
    // Disconnects first and runs no messages, so the control is destroyed with the rest of the
    // navigation still due.
    Unadvise(m_cookie);
    m_control.DestroyControl();
    // Runs whatever messages are left, which is when a leftover of the navigation would act;
    // "destroy" must remain the journal's last line.
    Settle();
    const auto journal = m_copy.Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "destroy");
    EXPECT_EQ(Count(journal, "event NavigateComplete"), 0u);
}

TEST_F(WebControlTest, GoHomeShowsTheEmptyPageAsANewHistoryEntry) {
    m_copy.SetProgressSteps("");
    NavigateAndWait(m_index);
    m_sink.m_lines.clear();
    ASSERT_EQ(Failure(kGoHome), S_OK);
    ASSERT_TRUE(WaitForCompletions(1));
    Settle();
    EXPECT_EQ(m_sink.m_lines, Navigation("about:blank", {}));
    EXPECT_EQ(Location(), "about:blank");
    EXPECT_EQ(Title(), "about:blank") << "a page without a title is named by its address";
    m_sink.m_lines.clear();
    ASSERT_EQ(Failure(kGoBack), S_OK);
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(Location(), m_index);
}

TEST_F(WebControlTest, ALongPageScrollsByItsScrollBarAndBack) {
    m_copy.SetProgressSteps("");
    std::string html = "<title>Long</title>";
    // Two hundred paragraphs are far taller than the 300 pixels of the control, so there is
    // something to scroll.
    for (int i = 0; i < 200; ++i) html += "<p>Paragraph number " + std::to_string(i) + " of the long page.</p>";
    const std::string page = m_pages.Folder() + "\\long.html";
    WriteFileText(page, html);
    NavigateAndWait(page);
    const HWND view = m_control.GetSafeHwnd();
    const Screenshot top = ShootClient(view);
    ASSERT_GT(top.width, 0);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
    // SendMessage returns after the window has handled the message, so the position can be read at
    // once without pumping.
    SendMessageA(view, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_GT(GetScrollPos(view, SB_VERT), 0);
    EXPECT_FALSE(ShootClient(view) == top) << "a page further down shows other lines";
    SendMessageA(view, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
    // Compares whole pictures: returning to the top must paint exactly what was there before.
    EXPECT_TRUE(ShootClient(view) == top);
    // The keys of a reader, too.
    SendMessageA(view, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_GT(GetScrollPos(view, SB_VERT), 0);
    SendMessageA(view, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
    // A new page starts at its top.
    SendMessageA(view, WM_VSCROLL, SB_BOTTOM, 0);
    // Starts from the bottom of the long page, so a scroll position carried over to the new page
    // would show. The window handle taken earlier must still be the control's after the
    // navigation.
    NavigateAndWait(m_index);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
}

}  // namespace
