#pragma once

#include <windows.h>
#include <functional>
#include <string>
#include "framework/Handle.h"

// The host's main window, class "OpusApp": the active document's text,
// read-only, above a status line. It exists only while it is on screen.
class CHostWindow {
public:
    // Child ids, for whoever reads the window.
    static constexpr int kTextId = 100;
    static constexpr int kStatusId = 101;

    // onClose is called for WM_CLOSE (the user closing the window) and
    // decides what happens.
    explicit CHostWindow(std::function<void()> onClose);
    bool IsShown() const { return static_cast<bool>(m_window); }
    // Creates and shows the window; false when the system refuses.
    bool Show();
    void Hide();
    // The title "Word - <name>" ("Word" without a document) and the text.
    void SetDocument(const std::string& name, const std::wstring& text);
    void SetStatus(const std::wstring& text);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Layout() const;
    void Refresh() const;

    std::function<void()> m_onClose;
    std::string m_name;
    std::wstring m_text;
    std::wstring m_status;
    CWindowHandle m_window;
};
