/*
 * Runs the file dialog with a picture preview beside the list. A selection change or the check box
 * leads to UpdatePreview, which builds the path from list and current directory and loads it
 * unless it is the one last tried. A load refused as busy is retried by a timer. The control
 * layout is recorded at start-up and drives every later resize.
 */
#include "graphics/artpicker/GraphicFileDialog.h"

#include <cmath>
#include "framework/Resources.h"
#include "graphics/PictureStatus.h"
#include "graphics/artpicker/PickerIds.h"

namespace {

constexpr UINT_PTR kRetryTimerId = 12345;
constexpr UINT kRetryMs = 250;
constexpr DWORD kPreviewStyle = 0x113;
constexpr int kFileListId = 1120;
// The folder shown is the current directory: longer ones are not previewed.
constexpr DWORD kFolderBufferSize = 256;

// No OFN_SHOWHELP: the templates' Help button stays hidden.
constexpr DWORD kFlags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;

}  // namespace

CGraphicFileDialog::CGraphicFileDialog(HWND owner, bool multiSelect, const char* filter)
    : CFileDialog("", nullptr, kFlags | (multiSelect ? OFN_ALLOWMULTISELECT : 0), filter, owner),
      m_multiSelect(multiSelect) {
    SetTemplate(AfxGetResourceHandle(), multiSelect ? IDD_PICK_MANY : IDD_PICK_ONE);
}

BOOL CGraphicFileDialog::OnInitDialog() {
    m_picture.Attach(IDC_PICK_PREVIEW, m_hWnd, kPreviewStyle, TRUE);
    m_picture.SetFillColor(RGB(255, 255, 255));
    const BOOL result = CFileDialog::OnInitDialog();
    // Recorded before Widen, so the size change it causes already moves the controls, and the
    // smallest window allowed is the size before widening.
    m_layout.Record(m_hWnd);
    Widen();
    return result;
}

BOOL CGraphicFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_PICK_ENABLE_PREVIEW && code == BN_CLICKED) {
        m_previewOn = IsDlgButtonChecked(m_hWnd, IDC_PICK_ENABLE_PREVIEW) == BST_CHECKED;
        if (m_previewOn) {
            UpdatePreview();
        } else {
            m_picture.LoadFile("");
            // Forgotten, so that switching the preview on again reloads the same file.
            m_lastPath.clear();
        }
        return TRUE;
    }
    // Watched only: the platform puts the selection into the name box.
    if (id == kFileListId && code == LBN_SELCHANGE && m_previewOn) UpdatePreview();
    return CFileDialog::OnCommand(wParam, lParam);
}

void CGraphicFileDialog::OnSize(UINT type, int width, int height) {
    // Sizes that arrive before the layout is recorded have nothing to be measured against.
    if (m_layout.IsRecorded() && type != SIZE_MINIMIZED) m_layout.Resize(m_hWnd, width, height);
}

void CGraphicFileDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (m_layout.IsRecorded()) {
        info->ptMinTrackSize.x = m_layout.InitialWindowSize().cx;
        info->ptMinTrackSize.y = m_layout.InitialWindowSize().cy;
    }
}

void CGraphicFileDialog::OnTimer(UINT_PTR id) {
    if (id != kRetryTimerId) return;
    // A window timer repeats, so it is stopped at the first tick; UpdatePreview starts another if
    // the load is still refused.
    KillTimer(m_hWnd, m_retryTimer);
    m_retryTimer = 0;
    if (m_previewOn) UpdatePreview();
}

void CGraphicFileDialog::OnDestroy() {
    if (m_retryTimer) KillTimer(m_hWnd, m_retryTimer);
    m_retryTimer = 0;
}

void CGraphicFileDialog::UpdatePreview() {
    const std::string path = SelectedPath();
    if (path == m_lastPath) return;
    // Stored before the load, which may pump messages: a nested call for the same path then
    // returns at once.
    m_lastPath = path;
    m_picture.LoadFile(path);
    if (m_picture.GetStatus() == kPictureBusy) {
        // Otherwise the retry would take the path for one already shown.
        m_lastPath.clear();
        if (!m_retryTimer) m_retryTimer = SetTimer(m_hWnd, kRetryTimerId, kRetryMs, nullptr);
    }
}

std::string CGraphicFileDialog::SelectedPath() const {
    const HWND list = GetDlgItem(kFileListId);
    int index = LB_ERR;
    if (m_multiSelect) {
        const int caret = static_cast<int>(SendMessageA(list, LB_GETCARETINDEX, 0, 0));
        // In a multiple selection the caret item is previewed, but not when it has just been
        // deselected.
        if (caret >= 0 && SendMessageA(list, LB_GETSEL, caret, 0) > 0) index = caret;
    } else {
        index = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
    }
    if (index < 0) return std::string();
    char folder[kFolderBufferSize] = {};
    const DWORD length = GetCurrentDirectoryA(kFolderBufferSize, folder);
    // For a folder that does not fit, the call returns the size needed instead of the length
    // copied.
    if (length == 0 || length >= kFolderBufferSize) return std::string();
    const LRESULT textLength = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    if (textLength == LB_ERR) return std::string();
    // The extra character takes the terminator that LB_GETTEXT writes; the resize removes it.
    std::string name(static_cast<size_t>(textLength) + 1, '\0');
    const LRESULT copied = SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&name[0]));
    name.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    std::string path(folder, length);
    // A drive's root already ends in a backslash.
    if (path.back() != '\\') path += '\\';
    return path + name;
}

void CGraphicFileDialog::Widen() {
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    const int width = window.right - window.left;
    // A window 400 wide at x 100 gains 60 and moves to x 70, growing evenly on both sides; the
    // tests below push it back from the screen's edges.
    const int added = static_cast<int>(std::lround(width * 0.15));
    const int newWidth = width + added;
    int left = window.left - added / 2;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    if (left < 0)
        left = 0;
    else if (left + newWidth > screenWidth)
        left = screenWidth - newWidth;
    SetWindowPos(m_hWnd, nullptr, left, window.top, newWidth, window.bottom - window.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}
