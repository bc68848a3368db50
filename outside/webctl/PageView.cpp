/*
 * Shows a control's page in a child window, scrolls it and hands clicked links back to the
 * control. The window owns a ViewState, made at WM_NCCREATE and freed at WM_NCDESTROY, which
 * ViewProc finds through the window's user data and passes to Handle. The layout belongs to one
 * client width and is redone when that width or the page changes. Scrolling runs through
 * UpdateScrollBar, which keeps the position within the page.
 */
#include "outside/webctl/PageView.h"

#include <algorithm>
#include <memory>
#include "framework/Handle.h"
#include "outside/olecontrol/ControlModule.h"
#include "outside/webctl/PageLayout.h"
#include "outside/webctl/WebControl.h"

namespace {

const wchar_t kViewClass[] = L"WebControlPageView";
constexpr int kScrollLine = 20;

// What one window keeps: the control it shows and the layout of its page
// for the window's width.
struct ViewState {
    // Not owned. The control must stay alive while the window can still lay out its page or follow
    // a link.
    CWebControl* control;
    CPageLayout layout;
    // The client width last laid out for; -1 fits no window, so the next paint lays the page out.
    int laidWidth = -1;
    int scroll = 0;
};

// Null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared it.
ViewState* StateOf(HWND window) { return reinterpret_cast<ViewState*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

int ClientHeight(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    return client.bottom;
}

void UpdateScrollBar(HWND window, ViewState& state) {
    const int page = ClientHeight(window);
    // With a height of 1000 in a window of 400 the position stops at 600. A page shorter than the
    // window gives a negative limit, which the outer max turns into 0.
    state.scroll = std::max(0, std::min(state.scroll, state.layout.Height() - page));
    // The bar's last position is its maximum less the page size plus one: 999 - 400 + 1 is 600,
    // the same limit as above. An unneeded bar is disabled rather than hidden, so the client width
    // does not depend on the page's length.
    SCROLLINFO info = {sizeof info, SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(state.layout.Height() - 1, 0),
                       static_cast<UINT>(std::max(page, 0)), state.scroll, 0};
    SetScrollInfo(window, SB_VERT, &info, TRUE);
}

void Relayout(HWND window, ViewState& state) {
    RECT client = {};
    GetClientRect(window, &client);
    const CWindowDC dc = AfxGetDC(window);
    if (!dc) return;
    state.layout.Lay(state.control->GetPage(), dc.Get(), client.right);
    // Recorded after Lay has returned, so a layout that throws is not taken for a finished one.
    state.laidWidth = client.right;
    UpdateScrollBar(window, state);
}

void Paint(HWND window, ViewState& state) {
    const CPaintDC dc = AfxBeginPaint(window);
    if (!dc) return;
    RECT client = {};
    GetClientRect(window, &client);
    if (state.laidWidth != client.right) Relayout(window, state);
    // WM_ERASEBKGND erases nothing, so the background has to be filled here before the text is
    // drawn.
    FillRect(dc.Get(), &dc.Info().paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    state.layout.Draw(dc.Get(), dc.Info().paint.rcPaint, state.scroll);
}

void ScrollTo(HWND window, ViewState& state, int position) {
    const int old = state.scroll;
    state.scroll = position;
    UpdateScrollBar(window, state);
    // Compared after clamping, so turning the wheel at either end of the page repaints nothing.
    if (state.scroll != old) InvalidateRect(window, nullptr, FALSE);
}

void OnScroll(HWND window, ViewState& state, int request) {
    // A page step leaves one line of overlap: 380 pixels in a window of 400. In a very low window
    // it is still one line.
    const int page = std::max(ClientHeight(window) - kScrollLine, kScrollLine);
    // The thumb position is asked for because the message itself carries just 16 bits of it, too
    // few for a page taller than 65535 pixels.
    SCROLLINFO info = {sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(window, SB_VERT, &info);
    int position = state.scroll;
    switch (request) {
    case SB_LINEUP: position -= kScrollLine; break;
    case SB_LINEDOWN: position += kScrollLine; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_TOP: position = 0; break;
    // Past the last valid position on purpose; ScrollTo brings it back into range.
    case SB_BOTTOM: position = state.layout.Height(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    default: return;
    }
    ScrollTo(window, state, position);
}

int LinkAt(HWND window, ViewState& state, LPARAM point) {
    // The coordinates are signed, and the cast keeps negative ones negative. Adding the scroll
    // turns a window point into a point of the layout.
    return state.layout.LinkAt(static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)) + state.scroll);
}

LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, ViewState& state) {
    switch (message) {
    case WM_PAINT:
        Paint(window, state);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painting covers everything
    case WM_SIZE:
        Relayout(window, state);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_VSCROLL:
        OnScroll(window, state, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        // One notch is a delta of 120 and moves three lines, 60 pixels. A positive delta moves up,
        // hence the subtraction.
        ScrollTo(window, state, state.scroll - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3 * kScrollLine);
        return 0;
    case WM_KEYDOWN: {
        // Keys become scroll bar requests, so both share the steps and limits in OnScroll.
        const int request = wParam == VK_UP     ? SB_LINEUP
                            : wParam == VK_DOWN  ? SB_LINEDOWN
                            : wParam == VK_PRIOR ? SB_PAGEUP
                            : wParam == VK_NEXT  ? SB_PAGEDOWN
                            : wParam == VK_HOME  ? SB_TOP
                            : wParam == VK_END   ? SB_BOTTOM
                                                 : -1;
        if (request < 0) break;
        OnScroll(window, state, request);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // A child window gets no keys until it has the focus.
        SetFocus(window);
        return 0;
    case WM_LBUTTONUP: {
        const int link = LinkAt(window, state, lParam);
        // Following a link runs event sinks that may let the control go, and this window with it,
        // so the state is not touched afterwards.
        if (link >= 0) state.control->FollowLink(link);
        return 0;
    }
    case WM_SETCURSOR:
        // Over the scroll bar the default handling picks the cursor.
        if (LOWORD(lParam) == HTCLIENT) {
            POINT cursor = {};
            GetCursorPos(&cursor);
            ScreenToClient(window, &cursor);
            const bool onLink = state.layout.LinkAt(cursor.x, cursor.y + state.scroll) >= 0;
            SetCursor(LoadCursor(nullptr, onLink ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_NCDESTROY:
        // Cleared before the state is freed, so a later message finds null and goes to the default
        // procedure.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete &state;
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // An exception must not leave a window procedure, since the system's code that called it
    // cannot handle one.
    try {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            auto state = std::make_unique<ViewState>();
            state->control = static_cast<CWebControl*>(create->lpCreateParams);
            // From here the window owns the state, until WM_NCDESTROY deletes it.
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
        }
        if (ViewState* state = StateOf(window)) return Handle(window, message, wParam, lParam, *state);
    } catch (...) {
        // A page too big to lay out leaves the window as it was.
        if (message == WM_PAINT) ValidateRect(window, nullptr);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterViewClass() {
    const HINSTANCE module = ControlModule();
    WNDCLASSW existing = {};
    // The class outlives a single view, and registering it a second time would fail.
    if (GetClassInfoW(module, kViewClass, &existing)) return true;
    WNDCLASSW view = {};
    view.style = CS_DBLCLKS;
    view.lpfnWndProc = ViewProc;
    view.hInstance = module;
    view.hCursor = LoadCursor(nullptr, IDC_ARROW);
    view.lpszClassName = kViewClass;
    return RegisterClassW(&view) != 0;
}

}  // namespace

HWND CreatePageView(CWebControl& control, HWND parent, const RECT& place) {
    if (!parent || !RegisterViewClass()) return nullptr;
    return CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | WS_TABSTOP,
                           place.left, place.top, place.right - place.left, place.bottom - place.top, parent, nullptr,
                           ControlModule(), &control);
}

void ShowNewPage(HWND view) {
    ViewState* state = view ? StateOf(view) : nullptr;
    if (!state) return;
    try {
        // Reset first, so the scroll bar is set for the top of the new page.
        state->scroll = 0;
        Relayout(view, *state);
    } catch (...) {
        // Makes the next paint try the layout again.
        state->laidWidth = -1;
    }
    InvalidateRect(view, nullptr, FALSE);
}

void UnregisterPageView() { UnregisterClassW(kViewClass, ControlModule()); }
