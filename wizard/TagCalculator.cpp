#include "wizard/TagCalculator.h"

#include "framework/FileDialog.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "framework/WindowsFolder.h"
#include "wizard/DlgTemplate.h"
#include "wizard/InfoText.h"
#include "wizard/resource.h"

namespace {

constexpr int kLeft = 80;
constexpr int kTop = 5;
constexpr int kWidth = 180;
constexpr int kHeight = 5 * 5 + 4 * 13 + 60 + 13 + 8 + 2;

// Without blanks around the patterns: the dialog matches a pattern as
// written, so " *.exe " would list nothing.
constexpr char kFilter[] = "Applications (*.exe)|*.exe|All Files (*.*)|*.*||";
// The platform appends the default extension as given: "*.exe" would turn
// a typed "calc" into "calc.*.exe".
constexpr char kDefaultExtension[] = "exe";

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

}  // namespace

CTagCalculator::CTagCalculator()
    : CTagFullPanel(kPanel), m_explanation(ToPanelText(AfxLoadString(IDS_CALCULATOR_EXPLANATION), 255)) {
    // heading, rule, explanation, check box (the focus), path box, Browse,
    // and the picture last
    TakeIds(7, 3);
}

int CTagCalculator::CreateControls(CTmDlgTemplate& dlgTemplate) {
    const int id = m_firstId;
    dlgTemplate.AddItem(200, 5, 60, 40, GetPictureId(), WS_DISABLED | BS_OWNERDRAW, L"BUTTON", L"");
    dlgTemplate.AddItem(80, 45, 180, 8, id, WS_GROUP, L"STATIC", AfxLoadStringW(IDS_CALCULATOR_HEADING));
    dlgTemplate.AddItem(80, 58, 180, 2, id + 1, WS_GROUP | SS_BLACKRECT, L"STATIC", L"");
    dlgTemplate.AddItem(80, 65, 180, 39, id + 2, WS_GROUP, L"STATIC", m_explanation);
    dlgTemplate.AddItem(80, 96, 180, 13, GetCheckBoxId(), WS_TABSTOP | BS_AUTOCHECKBOX, L"BUTTON",
                        AfxLoadStringW(IDS_CALCULATOR_OPEN));
    dlgTemplate.AddItem(80, 114, 180, 13, GetPathBoxId(), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, L"EDIT", L"");
    dlgTemplate.AddItem(225, 132, 35, 14, GetBrowseId(), WS_TABSTOP | BS_PUSHBUTTON, L"BUTTON",
                        AfxLoadStringW(IDS_CALCULATOR_BROWSE));
    return 7;
}

void CTagCalculator::InitControls(HWND dialog) {
    m_picture.Attach(GetPictureId(), dialog, 0x113, TRUE);
    m_picture.SetStyle(0);  // no frame, no caption
    m_picture.LoadResourcePicture(IDM_CALCULATOR, AfxGetResourceHandle());

    const std::string windows = AfxWindowsFolder();
    m_profile.SetFile(windows + "da40.ini");
    m_profile.GetString("Calculator", "Path", "", m_path);
    if (m_path.empty()) {
        m_path = windows + "calc.exe";
        if (!FileExists(m_path)) m_path.clear();
    }
    // Written at once, so a found path stays remembered even after Cancel.
    if (!m_path.empty()) {
        const std::string found = m_path;  // the box's EN_CHANGE stores it again
        SetDlgItemTextA(dialog, GetPathBoxId(), found.c_str());
        m_profile.WriteString("Calculator", "Path", found);
    }
    m_open = m_profile.GetInt("Calculator", "OpenCalc", 1);
    if (m_open != 0) CheckDlgButton(dialog, GetCheckBoxId(), BST_CHECKED);
}

int CTagCalculator::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const HWND control = reinterpret_cast<HWND>(lParam);
    if (id == GetPathBoxId() && code == EN_CHANGE) {
        SetModified(1);
        m_path = WindowText(control);
    } else if (id == GetCheckBoxId() && code == BN_CLICKED) {
        SetModified(1);
        m_open = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    } else if (id == GetBrowseId() && code == BN_CLICKED) {
        Browse(control);
    }
    return 1;
}

void CTagCalculator::Browse(HWND browseButton) {
    // Owned by the wizard: unowned, Done stayed usable behind it and a path
    // picked after Done was lost.
    const HWND wizard = GetParent(browseButton);
    CFileDialog dialog(kDefaultExtension, "*.exe", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, wizard);
    if (dialog.DoModal() != IDOK) return;
    m_path = dialog.GetPathName();
    SetDlgItemTextA(wizard, GetPathBoxId(), m_path.c_str());
    SetModified(1);
}

void CTagCalculator::SaveAnswer(CTmPrivProfile& commandFile) {
    if (!m_path.empty() && !FileExists(m_path)) m_path.clear();
    m_profile.WriteString("Calculator", "Path", m_path);
    m_profile.WriteInt("Calculator", "OpenCalc", m_open);
    commandFile.WriteString("Calculator", "Path", m_open != 0 ? m_path : std::string());
}

int CTagCalculator::GetControlRect(RECT& rect) {
    rect = RECT{kLeft, kTop, kLeft + kWidth, kTop + kHeight};
    return rect.bottom;
}

int CTagCalculator::GetWidth() { return kWidth; }

int CTagCalculator::GetHeight() { return kHeight; }
