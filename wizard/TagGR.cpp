/*
 * Runs a panel on which the user chooses a graphic from suggested names, a typed path, a file
 * dialog, clip art or a scanner. Whatever the source, the choice ends up in m_path, and ShowPath
 * brings the edit box and the preview into line with it; typed text is the exception, as it is
 * already in the box. IsComplete questions a path that names no file, and SaveAnswer writes the
 * short form of the path under the graphic's number. A count of living objects gives several
 * graphic tags their own panels and default numbers.
 */
#include "wizard/TagGR.h"

#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "shared/CompanyKey.h"
#include "shared/InstallData.h"
#include "shared/PrivProfile.h"
#include "wizard/DlgTemplate.h"
#include "wizard/GraphicNames.h"
#include "wizard/GraphicPickers.h"
#include "wizard/SplitFields.h"
#include "wizard/UserRecordFile.h"
#include "wizard/resource.h"

namespace {

// Counts the CTagGR objects now alive. The first gets panel 8 and default number 1, the second
// panel 9 and number 2.
int liveGraphics = 0;

const char kLogoLabel[] = "[logo]";
const int kShortPathSize = 260;

// The installation's clip-art folder; empty when not known.
std::string ClipartDir() {
    return CTmCompanyKey(CTmInstallData().GetProductKeyName()).ReadValue(HKEY_LOCAL_MACHINE, "ClipartDir");
}

std::string WindowString(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], length + 1)));
    return text;
}

// Empty when nothing is selected or a list box message fails, which OnListChange treats like the
// "none" item.
std::string SelectedItemText(HWND list) {
    const LRESULT item = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (item == LB_ERR) return std::string();
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, item, 0);
    if (length == LB_ERR || length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT copied = SendMessageA(list, LB_GETTEXT, item, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(copied));
    return text;
}

// A folder has attributes too, so existence alone is not enough.
bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// The base class is initialised before the body runs, so the panel uses the count without this
// object and the default number below uses the count with it.
CTagGR::CTagGR(const std::string& tagText) : CTagFullPanel(8 + liveGraphics) {
    ++liveGraphics;
    TakeIds(8, 1);  // title, list (the first focus), preview, label, path, File, Clip Art, Scan
    const auto fields = SplitFields(tagText, 4);
    m_graphicNumber = ParseGraphicNumber(fields[1]);
    if (m_graphicNumber == 0) m_graphicNumber = liveGraphics;
    m_title = GraphicTitle(fields[3]);
    // Suggested files start at the fifth field and may be any number; those that are not template
    // names are dropped.
    for (size_t i = 4; i < fields.size(); ++i) {
        if (IsTemplateName(fields[i])) m_suggestedFiles.push_back(fields[i]);
    }
}

CTagGR::~CTagGR() { --liveGraphics; }

int CTagGR::CreateControls(CTmDlgTemplate& dlgTemplate) {
    // Added in the order the keyboard visits them: the list, the path, then
    // the buttons from the left; the disabled preview last.
    dlgTemplate.AddItem(80, 30, 120, 8, TitleId(), WS_GROUP, L"STATIC", m_title);
    dlgTemplate.AddItem(80, 43, 120, 52, ListId(),
                        WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, L"LISTBOX", L"");
    dlgTemplate.AddItem(80, 100, 120, 8, LabelId(), WS_GROUP, L"STATIC", AfxLoadStringW(IDS_GRAPHIC_FILENAME));
    dlgTemplate.AddItem(80, 113, 120, 13, EditId(), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, L"EDIT", L"");
    dlgTemplate.AddItem(80, 131, 39, 14, ScanId(), WS_TABSTOP, L"BUTTON", AfxLoadStringW(IDS_GRAPHIC_SCAN));
    dlgTemplate.AddItem(121, 131, 39, 14, ClipartId(), WS_TABSTOP, L"BUTTON", AfxLoadStringW(IDS_GRAPHIC_CLIPART));
    dlgTemplate.AddItem(162, 131, 39, 14, FileId(), WS_TABSTOP, L"BUTTON", AfxLoadStringW(IDS_GRAPHIC_FILE));
    dlgTemplate.AddItem(204, 30, 140, 110, PreviewId(), BS_OWNERDRAW | WS_DISABLED, L"BUTTON",
                        AfxLoadStringW(IDS_PREVIEW));
    return 1;
}

void CTagGR::InitControls(HWND dialog) {
    m_preview.Attach(PreviewId(), dialog, 0x113, TRUE);
    m_preview.SetStyle(0x12);  // etched frame, no caption
    // Loaded before the user can scan or select, since OnScan and OnListChange recognise the
    // scanned item by this text.
    m_scannedLabel = AfxLoadString(IDS_GRAPHIC_SCANNED);

    const HWND list = GetDlgItem(dialog, ListId());
    for (std::string& name : m_suggestedFiles) {
        // The loop works on references, so the extension goes into the stored name as well: "tree"
        // becomes "tree.wmf" both in the list and in the path built from the first suggestion
        // below.
        if (name.find('.') == std::string::npos) name += ".wmf";
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kLogoLabel));
    const std::string none = NoneLabel();
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));

    if (!m_suggestedFiles.empty()) {
        const std::string& first = m_suggestedFiles.front();
        m_path = TemplatePath(ClipartDir(), first);
        // Selecting by message sends no LBN_SELCHANGE, so the path has to be set here and not left
        // to OnListChange.
        SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(first.c_str()));
    }
    ShowPath(dialog);
}

int CTagGR::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const HWND control = reinterpret_cast<HWND>(lParam);
    const HWND dialog = GetParent(control);
    if (id == FileId() && code == BN_CLICKED) {
        TakeChosenFile(dialog, PickGraphicFile(dialog));
    } else if (id == ClipartId() && code == BN_CLICKED) {
        TakeChosenFile(dialog, PickClipart(dialog));
    } else if (id == ScanId() && code == BN_CLICKED) {
        OnScan(dialog);
    } else if (id == EditId() && code == EN_CHANGE && !m_showingPath) {
        SetModified(1);
        m_path = WindowString(control);
        m_preview.LoadFile(m_path);
    } else if (id == ListId() && code == LBN_SELCHANGE) {
        OnListChange(dialog);
    }
    return 1;
}

// SetDlgItemText raises EN_CHANGE before it returns. The flag makes OnCommand ignore it; otherwise
// showing a path would count as an edit and load the preview twice.
void CTagGR::ShowPath(HWND dialog) {
    m_showingPath = true;
    SetDlgItemTextA(dialog, EditId(), m_path.c_str());
    m_showingPath = false;
    m_preview.LoadFile(m_path);
}

void CTagGR::TakeChosenFile(HWND dialog, const std::string& path) {
    // An empty path means no file was chosen and leaves the former choice, the list and the
    // modified state untouched.
    if (path.empty()) return;
    SetModified(1);
    m_path = path;
    ShowPath(dialog);
    FocusEdit(dialog);
    // The file did not come from the list, so no item may stay selected; selecting an item later
    // then raises LBN_SELCHANGE again.
    SendDlgItemMessageA(dialog, ListId(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void CTagGR::OnScan(HWND dialog) {
    const std::string disabled = ScanDisableMessage();
    // A message here means that scanning is disabled: it is shown and the scanner is not started.
    if (!disabled.empty()) {
        AfxMessageBox(disabled, MB_OK);
        return;
    }
    const std::string scanned = m_scanner.Scan(dialog);
    if (scanned.empty()) return;
    m_path = scanned;
    // Kept apart from m_path, so the scanned item in the list can bring the scan back after
    // another choice.
    m_scannedPath = scanned;
    SetModified(1);
    ShowPath(dialog);
    FocusEdit(dialog);
    const HWND list = GetDlgItem(dialog, ListId());
    // A second scan reuses the item added by the first, which then stands for the newer file.
    LRESULT item = SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(m_scannedLabel.c_str()));
    if (item == LB_ERR)
        item = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_scannedLabel.c_str()));
    SendMessageA(list, LB_SETCURSEL, item, 0);
}

// The item's text decides the source: the logo from the user's record, the last scan, nothing, or
// a name in the clip-art folder.
void CTagGR::OnListChange(HWND dialog) {
    SetModified(1);
    const std::string text = SelectedItemText(GetDlgItem(dialog, ListId()));
    if (text == kLogoLabel) {
        CTmPrivProfile record(RunUserRecordFile(), 0);
        // Cleared first, so the logo item gives an empty path when there is no record file.
        m_path.clear();
        if (!RunUserRecordFile().empty()) record.GetString("MyRecord", "GraphicLogo", "", m_path);
    } else if (text == m_scannedLabel) {
        m_path = m_scannedPath;
    } else if (text == NoneLabel() || text.empty()) {
        m_path.clear();
    } else {
        m_path = TemplatePath(ClipartDir(), text);
    }
    ShowPath(dialog);
    // FocusControl goes to m_focusId, so returning to the panel lands on the control used last.
    m_focusId = ListId();
}

void CTagGR::FocusEdit(HWND dialog) {
    m_focusId = EditId();
    SetFocus(GetDlgItem(dialog, EditId()));
}

std::string CTagGR::NoneLabel() const { return "[" + AfxLoadString(IDS_GRAPHIC_NONE) + "]"; }

// An empty path passes as a deliberate "no graphic". For a missing file, Yes returns 0 and No
// returns 1, which accepts the path as it is.
int CTagGR::IsComplete() {
    if (m_path.empty() || IsFile(m_path)) return 1;
    return AfxMessageBox(AfxLoadString(IDS_GRAPHIC_NOT_FOUND), MB_YESNO) == IDYES ? 0 : 1;
}

void CTagGR::SaveAnswer(CTmPrivProfile& commandFile) {
    std::string value;
    if (!m_path.empty()) {
        char shortPath[kShortPathSize] = {};
        const DWORD length = GetShortPathNameA(m_path.c_str(), shortPath, kShortPathSize);
        // GetShortPathName returns 0 on failure, as for a file that does not exist, and the needed
        // size when the buffer is too small. Either way the answer is written empty, even if
        // IsComplete let the path pass.
        if (length > 0 && length < kShortPathSize) value = shortPath;
    }
    commandFile.WriteString("Fill", "GR" + std::to_string(m_graphicNumber), value);
}

int CTagGR::GetControlRect(RECT& rect) {
    rect = RECT{80, 5, 80 + GetWidth(), 5 + GetHeight()};
    return rect.bottom;
}

// List 120, gap 4 and preview 140 make 264, so from 80 the panel reaches 344, the preview's right
// edge.
int CTagGR::GetWidth() { return 140 + 2 * 2 + 120; }

int CTagGR::GetHeight() { return 110 + 2 * 5; }
