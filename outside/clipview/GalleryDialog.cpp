/*
 * Lets the user choose a clip-art picture from a list with a preview. OnInitDialog fills
 * m_pictures and the list in the same order, so SelectedPath can use the list's selection as an
 * index into m_pictures. OnSelectionChanged uses that path for the preview and the OK button, and
 * OnOK keeps it in m_path for the caller.
 */
#include "outside/clipview/GalleryDialog.h"

#include <utility>
#include "outside/clipview/ClipartCatalogue.h"
#include "outside/clipview/GalleryIds.h"

CGalleryDialog::CGalleryDialog(HWND owner, std::string folder) : CDialog(owner), m_folder(std::move(folder)) {}

BOOL CGalleryDialog::OnInitDialog() {
    m_preview.Attach(IDC_GALLERY_PREVIEW, m_hWnd);
    m_preview.SetFillColor(RGB(255, 255, 255));
    SetDlgItemTextA(m_hWnd, IDC_GALLERY_FOLDER, m_folder.c_str());
    m_pictures = FindClipart(m_folder);
    const HWND list = GetDlgItem(IDC_GALLERY_LIST);
    for (const auto& picture : m_pictures) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(picture.c_str()));
    // OK waits for a choice.
    EnableWindow(GetDlgItem(IDOK), FALSE);
    SetFocus(list);
    // FALSE tells Windows that the focus was set here; TRUE would let it move the focus to its
    // default control.
    return FALSE;
}

BOOL CGalleryDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_GALLERY_LIST) {
        if (HIWORD(wParam) == LBN_SELCHANGE) OnSelectionChanged();
        if (HIWORD(wParam) == LBN_DBLCLK && !SelectedPath().empty()) OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CGalleryDialog::OnOK() {
    m_path = SelectedPath();
    // With nothing selected the dialog stays open, so IDOK from here comes with a path that is not
    // empty.
    if (!m_path.empty()) EndDialog(IDOK);
}

std::string CGalleryDialog::SelectedPath() const {
    const LRESULT index = SendDlgItemMessageA(m_hWnd, IDC_GALLERY_LIST, LB_GETCURSEL, 0, 0);
    // The list holds the catalogue in its order (not sorted by the list).
    if (index < 0 || static_cast<size_t>(index) >= m_pictures.size()) return std::string();
    return ClipartPath(m_folder, m_pictures[static_cast<size_t>(index)]);
}

void CGalleryDialog::OnSelectionChanged() {
    const std::string path = SelectedPath();
    EnableWindow(GetDlgItem(IDOK), !path.empty());
    m_preview.LoadFile(path);
}
