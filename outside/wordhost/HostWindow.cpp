/*
 * Shows a document's name and text above a status line in a top-level window with two child
 * controls. The setters store their strings before refreshing, so values set while there is no
 * window appear once Show creates one. Show runs Layout and Refresh itself, because messages sent
 * during creation arrive before m_window holds the handle and get default handling. The window
 * carries a raw pointer to its CHostWindow, so the object must stay at its address while the
 * window exists.
 */
#include "outside/wordhost/HostWindow.h"

#include "framework/Text.h"

namespace {

const char kClass[] = "OpusApp";
constexpr int kStatusHeight = 22;

// Edit controls break lines at CR LF only.
std::wstring WithCrLf(const std::wstring& text) {
    std::wstring out;
    for (const wchar_t c : text) {
        // The CR is written when the LF is met and a CR in the input is dropped, so "a\nb" and
        // "a\r\nb" both give "a\r\nb" and pairs are not doubled.
        if (c == L'\n') out += L'\r';
        if (c == L'\r') continue;
        out += c;
    }
    return out;
}

}  // namespace

CHostWindow::CHostWindow(std::function<void()> onClose) : m_onClose(std::move(onClose)) {}

bool CHostWindow::Show() {
    if (m_window) return true;
    // The static runs its lambda once per process, as a class name can be registered once. A
    // failure is remembered too: later calls return false without another try.
    static const ATOM registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClass;
        return RegisterClassA(&windowClass);
    }();
    if (!registered) return false;
    m_window.Reset(CreateWindowA(kClass, "Word", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                 720, 540, nullptr, nullptr, GetModuleHandleA(nullptr), this));
    if (!m_window) return false;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    // Both children start with no size, which Layout gives them. Their ids are enough to find them
    // again through GetDlgItem, so their handles are not kept.
    CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0, 0,
                    m_window.Get(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 0, 0, 0, 0, m_window.Get(),
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusId)), instance, nullptr);
    Layout();
    Refresh();
    ShowWindow(m_window.Get(), SW_SHOWNORMAL);
    UpdateWindow(m_window.Get());
    return true;
}

void CHostWindow::Hide() {
    // Detached first: DestroyWindow sends messages that must not find it.
    const HWND window = m_window.Detach();
    if (window) DestroyWindow(window);
}

void CHostWindow::SetDocument(const std::string& name, const std::wstring& text) {
    m_name = name;
    m_text = text;
    Refresh();
}

void CHostWindow::SetStatus(const std::wstring& text) {
    m_status = text;
    Refresh();
}

void CHostWindow::Layout() const {
    RECT client{};
    GetClientRect(m_window.Get(), &client);
    const int height = client.bottom > kStatusHeight ? client.bottom - kStatusHeight : 0;
    MoveWindow(GetDlgItem(m_window.Get(), kTextId), 0, 0, client.right, height, TRUE);
    MoveWindow(GetDlgItem(m_window.Get(), kStatusId), 4, height + 3, client.right - 8, kStatusHeight - 6, TRUE);
}

void CHostWindow::Refresh() const {
    if (!m_window) return;
    SetWindowTextA(m_window.Get(), m_name.empty() ? "Word" : ("Word - " + m_name).c_str());
    SetWindowTextW(GetDlgItem(m_window.Get(), kTextId), WithCrLf(m_text).c_str());
    SetWindowTextW(GetDlgItem(m_window.Get(), kStatusId), m_status.c_str());
}

LRESULT CALLBACK CHostWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CHostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // False until Show has stored the handle and again once Hide has detached it, so messages of
    // creation and destruction skip the members.
    if (self && self->m_window.Get() == window) {
        if (message == WM_CLOSE) {
            try {
                self->m_onClose();
            } catch (...) {
                // Nothing crosses the window procedure; the host ends anyway
                // when its loop does.
            }
            // Returning here keeps DefWindowProc from destroying the window on WM_CLOSE; whether
            // it goes is up to m_onClose.
            return 0;
        }
        if (message == WM_SIZE) {
            self->Layout();
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
