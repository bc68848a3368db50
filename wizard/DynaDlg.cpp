#include "wizard/DynaDlg.h"

#include <cstring>
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "shared/InstallData.h"
#include "shared/PrivProfile.h"
#include "shared/TmLoadException.h"
#include "wizard/Address.h"
#include "wizard/WizardStrings.h"

namespace {

constexpr UINT kSidePicture = 144;

using SelectUserFn = int(__cdecl*)(HWND owner, const char* userRecordFile, const char* section);

// Once loaded, the user-information library stays for the life of the
// process (it is not freed from DllMain, where that would be unsafe).
HMODULE userInfoLibrary = nullptr;

void CenterOverOwner(HWND dialog) {
    RECT window, area;
    GetWindowRect(dialog, &window);
    const HWND owner = GetWindow(dialog, GW_OWNER);
    if (!owner || !GetWindowRect(owner, &area)) SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const int width = window.right - window.left, height = window.bottom - window.top;
    SetWindowPos(dialog, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CDynaDlg::CDynaDlg(CDlgRes& resources, HWND parent)
    : CDialog(parent), m_resources(&resources), m_panelCount(resources.GetPanelCount()) {}

BOOL CDynaDlg::OnInitDialog() {
    PreparePicture();
    if (m_panelCount == 1) {
        ShowWindow(GetDlgItem(kBack), SW_HIDE);
        ShowWindow(GetDlgItem(kNext), SW_HIDE);
    }
    if (m_resources->NeedsUserInfo()) ShowWindow(GetDlgItem(kUserInfo), SW_SHOW);
    if (m_resources->HasRecipient()) ShowWindow(GetDlgItem(kRecipient), SW_SHOW);
    GoToPanel(0);
    m_resources->InitAllControls(m_hWnd);
    m_resources->CenterAllControls(m_hWnd);
    CenterOverOwner(m_hWnd);
    return TRUE;
}

void CDynaDlg::PreparePicture() {
    auto source = std::make_unique<CDialogSprite>();
    if (!source->Load(kSidePicture)) return;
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
    for (int y = 0; y < composed->GetHeight(); ++y) std::memset(composed->GetPixelAddress(0, y), face, composed->GetWidth());
    source->Render(composed.get(), nullptr);
    m_source = std::move(source);
    m_composed = std::move(composed);
}

void CDynaDlg::GoToPanel(int index) {
    m_resources->ShowPanel(m_hWnd, m_currentPanel, FALSE);
    m_resources->ShowPanel(m_hWnd, index, TRUE);
    m_currentPanel = index;
    if (m_panelCount == 1) return;
    EnableWindow(GetDlgItem(kBack), index > 0);
    EnableWindow(GetDlgItem(kNext), index < m_panelCount - 1);
    const std::string caption = AfxLoadString(IDS_WIZARD_CAPTION) + " - Panel " + std::to_string(index + 1) + " of " +
                                std::to_string(m_panelCount);
    SetWindowTextA(m_hWnd, caption.c_str());
}

BOOL CDynaDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_currentPanel >= 0 && m_currentPanel < m_panelCount)
        m_resources->GetPanel(m_currentPanel).OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kBack:
        OnBack();
        break;
    case kNext:
        OnNext();
        break;
    case kUserInfo:
        OnUserInfo();
        break;
    case kRecipient:
        OnRecipient();
        break;
    default:
        CDialog::OnCommand(wParam, lParam);
        break;
    }
    return TRUE;
}

void CDynaDlg::OnBack() {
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
        if (const HMODULE library = LoadLibraryA(path)) {
            if (userInfoLibrary) FreeLibrary(library);  // already held: keep one reference
            else userInfoLibrary = library;
            selectUser = reinterpret_cast<SelectUserFn>(
                reinterpret_cast<void*>(GetProcAddress(userInfoLibrary, "uiSelectUser")));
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
            profile.WriteString("Last Recipient", "Salutation", "");
        }
    } catch (CTmException& error) {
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
        if (reinterpret_cast<HWND>(wParam) != m_hWnd) RealizePicturePalette();
        handled = true;
        return 0;
    default:
        return 0;
    }
}

void CDynaDlg::OnPaint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_hWnd, &paint);
    if (m_composed) {
        const HPALETTE old = SelectPalette(dc, m_palette.Get(), FALSE);
        RealizePalette(dc);
        RECT picture{0, 0, m_composed->GetWidth(), m_composed->GetHeight()}, part;
        if (IntersectRect(&part, &picture, &paint.rcPaint)) {
            const int width = part.right - part.left, height = part.bottom - part.top;
            m_composed->Draw(dc, part.left, part.top, width, height, part.left, part.top, width, height);
        }
        SelectPalette(dc, old, FALSE);
    }
    EndPaint(m_hWnd, &paint);

    if (!m_firstPaint) return;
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
    if (!m_composed) return FALSE;
    const HDC dc = GetDC(m_hWnd);
    const HPALETTE old = SelectPalette(dc, m_palette.Get(), FALSE);
    const UINT changed = RealizePalette(dc);
    SelectPalette(dc, old, FALSE);
    ReleaseDC(m_hWnd, dc);
    if (changed == 0) return FALSE;
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}
