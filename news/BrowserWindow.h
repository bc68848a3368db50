#pragma once

#include <windows.h>
#include <functional>
#include <string>
#include "framework/ControlEvents.h"
#include "framework/Wnd.h"
#include "news/Layout.h"
#include "news/Twips.h"

// The one news window of the process: five buttons, the browser pane, the
// address label and the progress bar, the last two hosted OLE controls
// called by dispatch id. Everything runs on the window's thread.
//
// The address label follows the bottom edge as the window is resized
// (keeping its distance above it), so that a taller pane never covers it.
// It reads "request: " and the address while a client's request is
// fetched, the address of each later navigation (a link) after that.
class CBrowserWindow {
public:
    static constexpr wchar_t kCaption[] = L"Latest News from Tallmark Software";

    // closed runs once the user has closed the window: the program is to
    // end then.
    explicit CBrowserWindow(std::function<void()> closed);
    ~CBrowserWindow();
    CBrowserWindow(const CBrowserWindow&) = delete;
    CBrowserWindow& operator=(const CBrowserWindow&) = delete;

    // Creates the window with its controls, records the margins, shows it
    // with the pane and without the bar, at the top left of the screen.
    // False, with nothing shown, when the window or a control cannot be
    // made.
    bool Create(HINSTANCE instance);
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Opens the address as a client's request: current address, label,
    // window and pane shown at 0,0, then the control navigates. The
    // control's refusal reaches the caller as COleException.
    void Browse(const std::wstring& address);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateChildren(HINSTANCE instance);
    HWND CreateChild(HINSTANCE instance, const wchar_t* className, const wchar_t* text, DWORD style,
                     const CTwipRect& place, int id);
    RECT PixelRect(const CTwipRect& place) const;
    // The client area's width and height in twips.
    double ClientWidth() const;
    double ClientHeight() const;

    void OnCommand(int id);
    void OnDestroy();
    void OnControlEvent(DISPID id, DISPPARAMS& params);
    void Home();
    // A button's call on the browser control, whose failures are ignored.
    void CallIgnoringFailure(DISPID id, const std::vector<CVariant>& args = {});
    void Navigate(const std::wstring& address);
    void SetLabel(const std::wstring& text);
    void ShowBrowser();

    void Layout();
    void PlaceProgressBar();
    void BarStart();
    void BarProgress(long progress, long maximum);
    void BarFinish();
    void SetPlace(CWnd& control, DISPID left, DISPID top, DISPID width, DISPID height, const CTwipRect& place);

    std::function<void()> m_closed;
    HWND m_hWnd = nullptr;
    HWND m_label = nullptr;
    CTwips m_twips;
    CMargins m_margins{};
    CTwipRect m_browserPlace = design::kBrowser;
    CTwipRect m_progressPlace = design::kProgress;
    CTwipRect m_labelPlace = design::kUrlLabel;
    bool m_laidOut = false;
    // One for the whole process, empty until a request or Home.
    std::wstring m_currentAddress;
    // While a client's request is handed to the control.
    bool m_requesting = false;
    CWnd m_browser;
    CWnd m_progress;
    // Declared after the control it listens to: it goes first.
    CControlEvents m_browserEvents;
};
