#include "framework/FileDialog.h"

#include <algorithm>
#include <cstring>
#include "framework/Button.h"

namespace {

// The dialog object of a window, from WM_INITDIALOG to WM_DESTROY.
constexpr const char* kObjectProperty = "Penwell.CFileDialog";

// The platform's result buffer: one path of MAX_PATH characters.
constexpr size_t kFileNameSize = MAX_PATH;

// "a|b|c|d" (ending in "|", "||" or nothing) as the platform's list:
// NUL-separated and ended by two NULs; empty for no filter at all.
std::vector<char> FilterList(const char* filter) {
    if (!filter || !*filter) return {};
    std::vector<char> list(filter, filter + std::strlen(filter));
    std::replace(list.begin(), list.end(), '|', '\0');
    list.push_back('\0');
    list.push_back('\0');
    return list;
}

}  // namespace

CFileDialog::CFileDialog(const char* defaultExt, const char* fileName, DWORD flags, const char* filter, HWND parent)
    : m_filter(FilterList(filter)), m_fileName(kFileNameSize, '\0'), m_defaultExt(defaultExt ? defaultExt : "") {
    if (fileName) std::strncpy(m_fileName.data(), fileName, m_fileName.size() - 1);
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hwndOwner = parent;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.data();
    m_ofn.lpstrFile = m_fileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileName.size());
    m_ofn.lpstrDefExt = m_defaultExt.empty() ? nullptr : m_defaultExt.c_str();
    m_ofn.Flags = flags;
}

void CFileDialog::SetTemplate(HINSTANCE module, UINT templateId) {
    m_ofn.hInstance = module;
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(templateId);
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
}

void CFileDialog::SetTitle(const std::string& title) {
    m_title = title;
    m_ofn.lpstrTitle = m_title.c_str();
}

INT_PTR CFileDialog::DoModal() {
    // The hook speaks the old style's messages, so never the Explorer style.
    m_ofn.Flags = (m_ofn.Flags | OFN_ENABLEHOOK) & ~static_cast<DWORD>(OFN_EXPLORER);
    m_ofn.lpfnHook = HookProc;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    m_failed = m_cancelled = false;
    const BOOL chosen = GetOpenFileNameA(&m_ofn);
    m_hWnd = nullptr;
    if (m_failed) return -1;
    if (chosen) return IDOK;
    // A cancel leaves the thread's last dialog error as an earlier failure
    // set it (seen under Wine): the cancel that reached the platform counts.
    return m_cancelled || CommDlgExtendedError() == 0 ? IDCANCEL : -1;
}

std::string CFileDialog::GetPathName() const { return m_ofn.lpstrFile ? m_ofn.lpstrFile : ""; }

BOOL CFileDialog::OnInitDialog() { return TRUE; }

BOOL CFileDialog::OnCommand(WPARAM, LPARAM) { return FALSE; }

void CFileDialog::OnSize(UINT, int, int) {}

void CFileDialog::OnGetMinMaxInfo(MINMAXINFO*) {}

void CFileDialog::OnTimer(UINT_PTR) {}

void CFileDialog::OnDestroy() {}

UINT_PTR CFileDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND: {
        const BOOL handled = OnCommand(wParam, lParam);
        if (!handled && LOWORD(wParam) == IDCANCEL) m_cancelled = true;
        return handled;
    }
    case WM_DRAWITEM:
        // Only our own items: the platform draws its lists itself.
        return AfxReflectDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return FALSE;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return FALSE;
    case WM_TIMER:
        OnTimer(wParam);
        return FALSE;
    case WM_DESTROY:
        OnDestroy();
        return FALSE;
    default:
        return FALSE;
    }
}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CFileDialog*>(reinterpret_cast<const OPENFILENAMEA*>(lParam)->lCustData);
        dialog->m_hWnd = window;
        SetPropA(window, kObjectProperty, dialog);
    }
    auto* dialog = static_cast<CFileDialog*>(GetPropA(window, kObjectProperty));
    if (message == WM_DESTROY) RemovePropA(window, kObjectProperty);
    // After a failure the handlers are left out: the cancel goes through.
    if (!dialog || dialog->m_failed) return FALSE;
    try {
        return dialog->Dispatch(message, wParam, lParam);
    } catch (...) {
        // Ended as a cancel, which DoModal then reports as a failure.
        dialog->m_failed = true;
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        return FALSE;
    }
}
