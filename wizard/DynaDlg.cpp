/*
 * Runs the wizard as a dialog over the panels of a CDlgRes. OnInitDialog prepares the side
 * picture, opens panel 0, then fills and centres the controls; after that OnCommand offers
 * commands to the current panel before acting on the wizard's own buttons. Changes of panel go
 * through GoToPanel, which keeps m_currentPanel, the buttons, the caption and the focus in step.
 * The picture is composed once and later only drawn, its palette realised on paint and on palette
 * messages.
 */
#include "wizard/DynaDlg.h"

#include <cstring>
#include "framework/Handle.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "shared/InstallData.h"
#include "shared/PrivProfile.h"
#include "shared/TmLoadException.h"
#include "wizard/Address.h"
#include "wizard/resource.h"

namespace {

using SelectUserFn = int(__cdecl*)(HWND owner, const char* userRecordFile, const char* section);

// Once loaded, the user-information library stays for the life of the
// process on purpose: the one place to free it would be DllMain, which runs
// under the loader lock.
HMODULE userInfoLibrary = nullptr;

// Realises the palette on the window's DC; the number of entries changed.
UINT RealizeOnWindow(HWND window, HPALETTE palette) {
    const CWindowDC dc = AfxGetDC(window);
    // Declared after the DC, so it is destroyed while the DC still exists.
    const CPaletteSelection selection = AfxSelectPalette(dc.Get(), palette);
    return RealizePalette(dc.Get());
}

void CenterOverOwner(HWND dialog) {
    RECT window, area;
    GetWindowRect(dialog, &window);
    const HWND owner = GetWindow(dialog, GW_OWNER);
    // Without an owner, or when its rectangle cannot be read, the work area of the screen is used.
    // An owner from 100 to 900 and a dialog 400 wide give a left edge of 300.
    if (!owner || !GetWindowRect(owner, &area)) SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const int width = window.right - window.left, height = window.bottom - window.top;
    SetWindowPos(dialog, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// The panel count is taken once, so the resources must be loaded before the dialog is made; they
// are held by pointer and must outlive it.
CDynaDlg::CDynaDlg(CDlgRes& resources, HWND parent)
    : CDialog(parent), m_resources(&resources), m_panelCount(resources.GetPanelCount()) {}

BOOL CDynaDlg::OnInitDialog() {
    PreparePicture();
    if (m_panelCount == 1) {
        ShowWindow(GetDlgItem(IDC_BACK), SW_HIDE);
        ShowWindow(GetDlgItem(IDC_NEXT), SW_HIDE);
    }
    if (m_resources->NeedsUserInfo()) ShowWindow(GetDlgItem(IDC_USER_INFO), SW_SHOW);
    if (m_resources->HasRecipient()) ShowWindow(GetDlgItem(IDC_RECIPIENT), SW_SHOW);
    GoToPanel(0);
    m_resources->InitAllControls(m_hWnd);
    m_resources->CenterAllControls(m_hWnd);
    CenterOverOwner(m_hWnd);
    return TRUE;
}

// Works on local sprites and hands them to the members only at the end, so a failure on the way
// leaves m_composed unset and PaintPicture draws nothing.
void CDynaDlg::PreparePicture() {
    auto source = std::make_unique<CDialogSprite>();
    if (!source->Load(IDB_SIDE_PICTURE)) return;
    RECT client;
    GetClientRect(m_hWnd, &client);
    if (source->GetHeight() > client.bottom) {
        auto top = std::make_unique<CDialogSprite>();
        const RECT part{0, 0, source->GetWidth(), client.bottom};
        if (!top->CopySprite(source.get(), &part)) return;
        source = std::move(top);
    }
    auto composed = std::make_unique<CDialogSprite>();
    if (!composed->Create(source->GetWidth(), source->GetHeight())) return;
    std::memcpy(composed->GetInfo()->bmiColors, source->GetInfo()->bmiColors, 256 * sizeof(RGBQUAD));
    if (!m_palette.Create(*source)) return;
    const BYTE face = static_cast<BYTE>(GetNearestPaletteIndex(m_palette.Get(), GetSysColor(COLOR_BTNFACE)));
    // Filled row by row, since the rows of a bitmap are padded to 4 bytes. Whatever Render leaves
    // untouched then shows the button-face colour.
    for (int y = 0; y < composed->GetHeight(); ++y) std::memset(composed->GetPixelAddress(0, y), face, composed->GetWidth());
    source->Render(composed.get(), nullptr);
    m_source = std::move(source);
    m_composed = std::move(composed);
}

void CDynaDlg::GoToPanel(int index) {
    m_resources->ShowPanel(m_hWnd, m_currentPanel, FALSE);
    const BOOL focused = m_resources->ShowPanel(m_hWnd, index, TRUE);
    m_currentPanel = index;
    if (m_panelCount > 1) {
        // Back is off on the first panel and Next on the last: of 3 panels, index 2 disables Next
        // and the caption ends in "Panel 3 of 3".
        EnableWindow(GetDlgItem(IDC_BACK), index > 0);
        EnableWindow(GetDlgItem(IDC_NEXT), index < m_panelCount - 1);
        const std::string caption = AfxLoadString(IDS_WIZARD_CAPTION) + " - Panel " + std::to_string(index + 1) +
                                    " of " + std::to_string(m_panelCount);
        SetWindowTextA(m_hWnd, caption.c_str());
    }
    if (!focused) KeepFocusUsable();
}

// Called when the new panel took no focus. Pressing Next to reach the last panel disables Next
// itself, for instance, and the focus then moves to the first usable tab stop.
void CDynaDlg::KeepFocusUsable() {
    // While the dialog opens, the dialog manager gives the first focus.
    if (!IsWindowVisible(m_hWnd)) return;
    // A panel without a field leaves the focus where it was, unless the
    // change of panel hid or disabled that control: what the user types
    // would go nowhere.
    const HWND focus = GetFocus();
    if (focus && IsChild(m_hWnd, focus) && IsWindowVisible(focus) && IsWindowEnabled(focus)) return;
    if (const HWND first = GetNextDlgTabItem(m_hWnd, nullptr, FALSE)) SetFocus(first);
}

BOOL CDynaDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The panel sees the command first, even one from a wizard button, and its result is not used.
    if (m_currentPanel >= 0 && m_currentPanel < m_panelCount)
        m_resources->GetPanel(m_currentPanel).OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_BACK:
        OnBack();
        break;
    case IDC_NEXT:
        OnNext();
        break;
    case IDC_USER_INFO:
        OnUserInfo();
        break;
    case IDC_RECIPIENT:
        OnRecipient();
        break;
    default:
        CDialog::OnCommand(wParam, lParam);
        break;
    }
    return TRUE;
}

void CDynaDlg::OnBack() {
    // Going back needs a complete panel just as going forward does.
    if (m_currentPanel > 0 && m_resources->IsPanelComplete(m_currentPanel)) GoToPanel(m_currentPanel - 1);
}

void CDynaDlg::OnNext() {
    if (m_currentPanel < m_panelCount - 1 && m_resources->IsPanelComplete(m_currentPanel)) GoToPanel(m_currentPanel + 1);
}

void CDynaDlg::OnOK() {
    m_resources->SaveAnswers();
    EndDialog(IDOK);
}

void CDynaDlg::OnUserInfo() {
    char path[MAX_PATH] = {};
    SelectUserFn selectUser = nullptr;
    if (CTmInstallData().GetUserInfoLibrary(path, sizeof path)) {
        // The first load's reference is kept for the process; a later
        // load's extra reference goes with its owner.
        CModule library = AfxLoadModule(path);
        if (library) {
            if (!userInfoLibrary) userInfoLibrary = library.Detach();
            // Looked up in the kept handle, not in library, which Detach has emptied on the first
            // load.
            selectUser = AfxGetProc<SelectUserFn>(userInfoLibrary, "uiSelectUser");
        }
    }
    if (!selectUser) {
        AfxMessageBox("Error calling VoViVo32.DLL", MB_OK);
        return;
    }
    selectUser(m_hWnd, m_resources->GetUserRecordFile().c_str(), "MyRecord");
}

void CDynaDlg::OnRecipient() {
    try {
        const std::string settings = CTmInstallData().GetUserSettingsFile();
        CTmAddress address;
        if (address.SelectRecipient(m_hWnd, settings, "Last Recipient")) {
            CTmPrivProfile profile(settings, 0);
            m_resources->ApplyRecipient(m_hWnd, profile);
            // Cleared only after the panels have reloaded, since they read from the same profile.
            profile.WriteString("Last Recipient", "Salutation", "");
        }
    } catch (CTmException& error) {
        // A CTmException is stopped here instead of unwinding through the window procedure; one
        // that does not handle itself is wrapped and reported with the name of this method.
        if (!error.HandleError()) CTmReportLoadException(error, "CDynaDlg::OnRecipient()").HandleError();
    }
}

INT_PTR CDynaDlg::OnMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        handled = true;
        return 0;
    case WM_QUERYNEWPALETTE:
        handled = true;
        return RealizePicturePalette();
    case WM_PALETTECHANGED:
        // wParam is the window that changed the palette; answering its own change could realise
        // the palette again and again.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd) RealizePicturePalette();
        handled = true;
        return 0;
    default:
        return 0;
    }
}

void CDynaDlg::PaintPicture() {
    // Taken even without a picture: BeginPaint validates the window, and without it WM_PAINT would
    // keep coming.
    const CPaintDC dc = AfxBeginPaint(m_hWnd);
    if (!m_composed) return;
    const CPaletteSelection selection = AfxSelectPalette(dc.Get(), m_palette.Get());
    RealizePalette(dc.Get());
    RECT picture{0, 0, m_composed->GetWidth(), m_composed->GetHeight()}, part;
    // Only the invalid part is drawn, with the same coordinates in picture and window, so nothing
    // is scaled.
    if (IntersectRect(&part, &picture, &dc.Info().paint.rcPaint)) {
        const int width = part.right - part.left, height = part.bottom - part.top;
        m_composed->Draw(dc.Get(), part.left, part.top, width, height, part.left, part.top, width, height);
    }
}

void CDynaDlg::OnPaint() {
    // The paint ends before the reminder's message box comes up.
    PaintPicture();
    if (!m_firstPaint) return;
    // Cleared before the message box, whose own message loop can bring further paints here.
    m_firstPaint = 0;
    if (!m_resources->NeedsUserInfo()) return;
    CTmPrivProfile record(m_resources->GetUserRecordFile(), 1);
    std::string name, company;
    record.GetString("MyRecord", "Name", "", name);
    record.GetString("MyRecord", "Company", "", company);
    if (name.empty() && company.empty()) {
        const std::string text = AfxLoadString(IDS_USER_INFO_MISSING);
        const std::string caption = AfxLoadString(IDS_WIZARD_CAPTION);
        MessageBoxA(m_hWnd, text.c_str(), caption.c_str(), MB_OK);
    }
}

BOOL CDynaDlg::RealizePicturePalette() {
    // A count of 0 means that no palette entry changed, so the window is not redrawn.
    if (!m_composed || RealizeOnWindow(m_hWnd, m_palette.Get()) == 0) return FALSE;
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}
