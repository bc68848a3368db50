/*
 * Runs a top-level window around a browser control and a progress bar, both driven by automation
 * calls. Create builds the window and its children, records the margins and only then lets size
 * changes move anything. Browse and the buttons call the browser, whose events come back through
 * OnControlEvent and change the label and the bar. Places are kept in twips and become pixels when
 * they are applied. Closing tells the owner through m_closed first, then stops the events, then
 * ends the controls.
 */
#include "news/BrowserWindow.h"

#include "framework/Exception.h"
#include "framework/OleException.h"
#include "news/HomeAddress.h"
#include "news/NewsIds.h"
#include "news/ProgressRule.h"
#include "news/resource.h"

namespace {

constexpr wchar_t kWindowClass[] = L"NewsviewBrowserWindow";
// How long the full bar stays before it hides.
constexpr DWORD kFullBarMs = 500;

// Cuts the fraction off: 1234.9 goes to the control as 1234.
CVariant LongVariant(double value) { return CVariant(static_cast<long>(value)); }

// An event's argument by its position in the event's own order (DISPPARAMS
// holds them last first), coerced; false when it is not there or does not
// convert.
bool EventArgument(const DISPPARAMS& params, UINT position, VARTYPE type, CVariant& value) {
    // Checked before the subtraction below, which would otherwise wrap. With two arguments,
    // position 0 reads rgvarg[1] and position 1 reads rgvarg[0].
    if (position >= params.cArgs || !params.rgvarg) return false;
    CVariant direct;
    // An event may pass an argument by reference; this copy follows the reference, so the
    // conversion works on a plain value.
    if (FAILED(VariantCopyInd(direct.Get(), &params.rgvarg[params.cArgs - 1 - position]))) return false;
    return SUCCEEDED(VariantChangeType(value.Get(), direct.Get(), 0, type));
}

std::wstring Lowered(std::wstring text) {
    if (!text.empty()) CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

CBrowserWindow::CBrowserWindow(std::function<void()> closed)
    : m_closed(std::move(closed)), m_twips(CTwips::OfScreen()) {}

CBrowserWindow::~CBrowserWindow() {
    // Not closed by the user: nobody is to be told.
    m_closed = nullptr;
    // Runs OnDestroy and then the WM_NCDESTROY case before it returns. The handle is already null
    // when the user has closed the window.
    if (m_hWnd) DestroyWindow(m_hWnd);
}

// No window is left after false. A failure once the window exists destroys it, which runs
// OnDestroy and so calls m_closed as well.
bool CBrowserWindow::Create(HINSTANCE instance) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &CBrowserWindow::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    // A class that is already registered will do, so a second window can be created in the same
    // process.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    // The designed size is the window's outer size.
    const HWND window = CreateWindowExW(0, kWindowClass, kCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                        m_twips.ToPixelsX(design::kWindowWidth),
                                        m_twips.ToPixelsY(design::kWindowHeight), nullptr, nullptr, instance, this);
    if (!window) return false;
    // WM_NCCREATE has set m_hWnd during CreateWindowEx, so the children can already use it as
    // their parent.
    if (!CreateChildren(instance)) {
        DestroyWindow(window);
        return false;
    }
    // The margins are taken from the designed places at the window's first client size. Layout
    // relies on them, which is why m_laidOut is set only afterwards and earlier WM_SIZE messages
    // do nothing.
    m_margins = RecordMargins(ClientWidth(), ClientHeight(), m_browserPlace, m_progressPlace, m_labelPlace);
    m_laidOut = true;
    ShowWindow(m_hWnd, SW_SHOW);
    try {
        ShowBrowser();
        m_progress.SetProperty(progress_id::kVisible, CVariant::FromBool(false));
    } catch (const CException&) {
        DestroyWindow(m_hWnd);
        return false;
    }
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(m_hWnd);
    return true;
}

bool CBrowserWindow::CreateChildren(HINSTANCE instance) {
    const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    // The chain stops at the first button that fails; those already made go with the parent when
    // Create destroys it.
    const bool buttons = CreateChild(instance, L"BUTTON", L"<< &Back", button, design::kBack, IDC_BACK) &&
                         CreateChild(instance, L"BUTTON", L"&Forward >>", button, design::kForward, IDC_FORWARD) &&
                         CreateChild(instance, L"BUTTON", L"&Refresh", button, design::kRefresh, IDC_REFRESH) &&
                         CreateChild(instance, L"BUTTON", L"&Home", button, design::kHome, IDC_HOME) &&
                         CreateChild(instance, L"BUTTON", L"&Close", button, design::kClose, IDC_CLOSE);
    // The label shows addresses as they are: an "&" is no mnemonic.
    m_label = CreateChild(instance, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, m_labelPlace,
                          IDC_URL_LABEL);
    if (!buttons || !m_label) return false;
    if (!m_browser.CreateControl(kWebBrowserClsid, "MsBrowser", WS_VISIBLE, PixelRect(m_browserPlace), m_hWnd,
                                 IDC_BROWSER))
        return false;
    if (!m_progress.CreateControl(kProgressBarClsid, "WebProgress", 0, PixelRect(m_progressPlace), m_hWnd,
                                  IDC_PROGRESS))
        return false;
    // Connected last, so both controls exist before an event can reach them. The handler keeps a
    // pointer to this object, so the connection has to end before the object does; OnDestroy sees
    // to that.
    return m_browserEvents.Advise(m_browser.GetControlUnknown(), kWebBrowserEventsIid,
                                  [this](DISPID id, DISPPARAMS& params) { OnControlEvent(id, params); });
}

HWND CBrowserWindow::CreateChild(HINSTANCE instance, const wchar_t* className, const wchar_t* text, DWORD style,
                                 const CTwipRect& place, int id) {
    const RECT rect = PixelRect(place);
    // For a child window the menu parameter carries its id, which comes back in WM_COMMAND.
    const HWND child = CreateWindowExW(0, className, text, style, rect.left, rect.top, rect.right - rect.left,
                                       rect.bottom - rect.top, m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    // Without this the child would draw in the old system font. A stock font needs no deleting.
    if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

// Position and size are converted separately, so a control's pixel size does not vary with its
// position through rounding.
RECT CBrowserWindow::PixelRect(const CTwipRect& place) const {
    const int left = m_twips.ToPixelsX(place.left);
    const int top = m_twips.ToPixelsY(place.top);
    return RECT{left, top, left + m_twips.ToPixelsX(place.width), top + m_twips.ToPixelsY(place.height)};
}

// Given in twips, the unit of the margins and the designed places.
double CBrowserWindow::ClientWidth() const {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    return m_twips.ToTwipsX(client.right - client.left);
}

double CBrowserWindow::ClientHeight() const {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    return m_twips.ToTwipsY(client.bottom - client.top);
}

void CBrowserWindow::Browse(const std::wstring& address) {
    // Stored before the navigation is tried, so Home leads to the last address asked for even when
    // that request failed.
    m_currentAddress = address;
    SetLabel(Lowered(L"Request: " + address));
    ShowWindow(m_hWnd, SW_SHOW);
    ShowBrowser();
    // Puts the window back at the screen's top left corner on each request; its size and its order
    // among other windows stay.
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The control announces this very navigation while it is asked for it:
    // the label keeps reading as the request.
    m_requesting = true;
    try {
        Navigate(address);
    } catch (...) {
        // Left set, the flag would keep later navigations from changing the label. The failure
        // itself goes on to the caller.
        m_requesting = false;
        throw;
    }
    m_requesting = false;
}

LRESULT CALLBACK CBrowserWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object's pointer travels through CreateWindowEx and is stored with the window here.
    // Messages that come earlier find no pointer and get the default handling.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<CBrowserWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_hWnd = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<CBrowserWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // An exception must not pass through the system code that called this procedure; the message
    // gets the default handling instead.
    try {
        return self->OnMessage(message, wParam, lParam);
    } catch (...) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CBrowserWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (m_laidOut) Layout();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) OnCommand(LOWORD(wParam));
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY: {
        // The last message of the window. The handle is copied because the member is cleared
        // before the final default call; the null members then tell the destructor and SetLabel
        // that nothing is left to use.
        const HWND window = m_hWnd;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        m_hWnd = nullptr;
        m_label = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        return DefWindowProcW(m_hWnd, message, wParam, lParam);
    }
}

void CBrowserWindow::OnCommand(int id) {
    switch (id) {
    case IDC_BACK:
        CallIgnoringFailure(browser_id::kGoBack);
        break;
    case IDC_FORWARD:
        CallIgnoringFailure(browser_id::kGoForward);
        break;
    case IDC_REFRESH:
        CallIgnoringFailure(browser_id::kRefresh);
        break;
    case IDC_HOME:
        Home();
        break;
    case IDC_CLOSE:
        // OnDestroy and the clearing of m_hWnd have already happened when this returns.
        DestroyWindow(m_hWnd);
        break;
    default:
        break;
    }
}

void CBrowserWindow::OnDestroy() {
    // From now on WM_SIZE no longer reaches Layout, which would set properties on controls that
    // are about to go.
    m_laidOut = false;
    // The program ends: its clients are let go first, then the controls.
    if (m_closed) m_closed();
    // The events end before the controls, so that destroying a control cannot call back into
    // OnControlEvent.
    m_browserEvents.Unadvise();
    m_browser.DestroyControl();
    m_progress.DestroyControl();
}

void CBrowserWindow::Home() {
    // The default address serves only until there is a current one, and it then becomes the
    // current one. After a Browse, Home returns to the address requested there.
    if (m_currentAddress.empty()) m_currentAddress = DefaultHomeAddress();
    try {
        // Unlike Browse, this leaves m_requesting unset, so the label changes to the address when
        // the browser announces it.
        Navigate(m_currentAddress);
    } catch (const CException&) {
        // A button ignores the control's failures.
    }
}

void CBrowserWindow::CallIgnoringFailure(DISPID id, const std::vector<CVariant>& args) {
    try {
        m_browser.InvokeHelper(id, DISPATCH_METHOD, args);
    } catch (const CException&) {
        // Such as going back with no page before.
    }
}

void CBrowserWindow::Navigate(const std::wstring& address) {
    // Failures are left to the callers: Browse passes them on, Home ignores them.
    m_browser.InvokeHelper(browser_id::kNavigate, DISPATCH_METHOD, {CVariant(address)});
}

void CBrowserWindow::SetLabel(const std::wstring& text) {
    // The label is null before it is created and after the window has gone.
    if (m_label) SetWindowTextW(m_label, text.c_str());
}

void CBrowserWindow::ShowBrowser() { m_browser.SetProperty(browser_id::kVisible, CVariant::FromBool(true)); }

void CBrowserWindow::OnControlEvent(DISPID id, DISPPARAMS& params) {
    switch (id) {
    case browser_id::kBeforeNavigate: {
        // Never cancelled: the cancel flag stays as it came.
        CVariant address;
        // During Browse the "Request:" text stays; for other navigations, such as Home or a link
        // in the page, the label shows the address in lower case.
        if (!m_requesting && EventArgument(params, 0, VT_BSTR, address)) SetLabel(Lowered(address.ToWideString()));
        break;
    }
    case browser_id::kNavigateComplete:
        m_progress.SetProperty(progress_id::kVisible, CVariant::FromBool(false));
        break;
    case browser_id::kProgressChange: {
        CVariant progress, maximum;
        // Both numbers have to be present and convert to a long, or the bar stays as it is.
        if (EventArgument(params, 0, VT_I4, progress) && EventArgument(params, 1, VT_I4, maximum))
            BarProgress(progress.Get()->lVal, maximum.Get()->lVal);
        break;
    }
    case browser_id::kDownloadComplete:
        BarFinish();
        break;
    case browser_id::kDownloadBegin:
        BarStart();
        break;
    case browser_id::kWindowResize:
        ShowBrowser();
        break;
    default:
        break;
    }
}

// Works out the places in twips from the recorded margins and stores them, so each call starts
// from the places of the one before. The two controls are moved through their own properties, the
// label as an ordinary window.
void CBrowserWindow::Layout() {
    const double width = ClientWidth();
    const double height = ClientHeight();
    m_browserPlace = PlaceBrowser(m_margins, width, height, m_browserPlace);
    SetPlace(m_browser, browser_id::kLeft, browser_id::kTop, browser_id::kWidth, browser_id::kHeight,
             m_browserPlace);
    PlaceProgressBar();
    m_labelPlace = PlaceLabel(m_margins, height, m_labelPlace);
    const RECT label = PixelRect(m_labelPlace);
    SetWindowPos(m_label, nullptr, label.left, label.top, label.right - label.left, label.bottom - label.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBrowserWindow::PlaceProgressBar() {
    // Only its top and width change: its left and height are as designed.
    m_progressPlace = PlaceProgress(m_margins, ClientWidth(), ClientHeight(), m_progressPlace);
    SetPlace(m_progress, progress_id::kLeft, progress_id::kTop, progress_id::kWidth, progress_id::kHeight,
             m_progressPlace);
}

void CBrowserWindow::SetPlace(CWnd& control, DISPID left, DISPID top, DISPID width, DISPID height,
                              const CTwipRect& place) {
    // The controls take their places in pixels, as longs and one property at a time, so the
    // rectangle's right and bottom are turned into a width and a height.
    const RECT rect = PixelRect(place);
    control.SetProperty(top, CVariant(static_cast<long>(rect.top)));
    control.SetProperty(left, CVariant(static_cast<long>(rect.left)));
    control.SetProperty(height, CVariant(static_cast<long>(rect.bottom - rect.top)));
    control.SetProperty(width, CVariant(static_cast<long>(rect.right - rect.left)));
}

void CBrowserWindow::BarStart() {
    PlaceProgressBar();
    // The range comes before the value, so that 1000 is measured against 0 to 10000 and not
    // against a range the control held before. The bar is shown last, already placed and filled.
    m_progress.SetProperty(progress_id::kMin, CVariant(0L));
    m_progress.SetProperty(progress_id::kMax, CVariant(10000L));
    // One tenth shows at once.
    m_progress.SetProperty(progress_id::kValue, CVariant(1000L));
    m_progress.SetProperty(progress_id::kVisible, CVariant::FromBool(true));
}

void CBrowserWindow::BarProgress(long progress, long maximum) {
    // The browser reports a progress of -1 when it has finished.
    if (progress == -1) {
        BarFinish();
        return;
    }
    double next = 0;
    // The present maximum and value are read back from the control, which is the only place they
    // are kept. The bar moves only when the rule gives a new value.
    if (NextProgressValue(progress, maximum, m_progress.GetProperty(progress_id::kMax).ToDouble(),
                          m_progress.GetProperty(progress_id::kValue).ToDouble(), next))
        m_progress.SetProperty(progress_id::kValue, LongVariant(next));
}

// Reached from the end of a download and from a progress of -1, so the full bar and its wait can
// come more than once for one page.
void CBrowserWindow::BarFinish() {
    // Takes the control's own maximum, so the bar is full whatever its range.
    m_progress.SetProperty(progress_id::kValue, m_progress.GetProperty(progress_id::kMax));
    // The full bar is seen: painted now, then the thread waits, answering
    // nothing meanwhile.
    RedrawWindow(m_progress.GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(kFullBarMs);
    m_progress.SetProperty(progress_id::kVisible, CVariant::FromBool(false));
}
