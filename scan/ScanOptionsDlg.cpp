/*
 * Lets the user pick a bitmap name and colour depth, then acquires an image through the imaging
 * control and saves it. OnInitDialog fills the controls and creates the hidden control that the
 * later handlers share as m_lead. OnOK runs ReadControls, Acquire and the save in that order, and
 * a reported failure on the way leaves the dialog open. m_fileName holds the edit field's text
 * until a save succeeds, then the full path.
 */
#include "scan/ScanOptionsDlg.h"

#include <vector>
#include "framework/Exception.h"
#include "framework/FileDialog.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "scan/BitmapFileName.h"
#include "scan/ScanMessages.h"
#include "scan/resource.h"

namespace {

const char kBitmapFilter[] = "Windows Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*||";

std::string ItemText(HWND dialog, int id) {
    const HWND item = GetDlgItem(dialog, id);
    // One byte more than the reported length leaves room for the terminating NUL, so an empty
    // field gives an empty string.
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(item)) + 1, '\0');
    GetWindowTextA(item, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// A path that names a directory gives false, because only a file can be the saved bitmap.
bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

CScanOptionsDlg::CScanOptionsDlg(HWND parent) : CDialog(IDD_SCAN_OPTIONS, parent) {}

BOOL CScanOptionsDlg::OnInitDialog() {
    const HWND combo = GetDlgItem(IDC_COLOR_FORMAT);
    // The order matters: OnOK reads index 0 as 8 bits per pixel and every other index as 24.
    for (UINT id : {IDS_COLORS_8BIT, IDS_COLORS_24BIT})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AfxLoadString(id).c_str()));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);

    m_fileName = ProposeBitmapFileName();
    SetDlgItemTextA(m_hWnd, IDC_BMP_FILE_NAME, m_fileName.c_str());

    // Hidden: the control only acquires and saves here.
    const RECT rect = {1, 1, 10, 10};
    // A failed creation does not close the dialog. OnSelectSource and Acquire ask HasControl
    // before they use the control.
    if (!m_lead.Create("LeadOCX", 0, rect, m_hWnd, static_cast<UINT>(-1))) AfxMessageBox(kControlNotCreated);
    return TRUE;
}

BOOL CScanOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_BROWSE:
        if (HIWORD(wParam) != BN_CLICKED) return FALSE;
        OnBrowse();
        return TRUE;
    case IDC_SELECT_SOURCE:
        if (HIWORD(wParam) != BN_CLICKED) return FALSE;
        OnSelectSource();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

INT_PTR CScanOptionsDlg::OnMessage(UINT message, WPARAM, LPARAM, bool&) {
    // The control goes while its parent window still exists.
    if (message == WM_DESTROY) m_lead.DestroyControl();
    return 0;
}

void CScanOptionsDlg::ReadControls() {
    m_fileName = ItemText(m_hWnd, IDC_BMP_FILE_NAME);
    m_colorFormat = static_cast<int>(SendMessageA(GetDlgItem(IDC_COLOR_FORMAT), CB_GETCURSEL, 0, 0));
}

// The controls are read first so that a name just typed seeds the file dialog. Cancel leaves the
// edit field as it was.
void CScanOptionsDlg::OnBrowse() {
    ReadControls();
    CFileDialog dialog("bmp", m_fileName.c_str(), OFN_OVERWRITEPROMPT, kBitmapFilter, m_hWnd);
    if (dialog.DoModal() != IDOK) return;
    m_fileName = dialog.GetPathName();
    SetDlgItemTextA(m_hWnd, IDC_BMP_FILE_NAME, m_fileName.c_str());
}

void CScanOptionsDlg::OnSelectSource() {
    // Without a control there is no source to choose.
    if (!m_lead.HasControl()) return;
    try {
        m_lead.SelectSource(m_hWnd);
    } catch (const CException& e) {
        e.ReportError();
    }
}

bool CScanOptionsDlg::Acquire() {
    if (!m_lead.HasControl()) {
        AfxMessageBox(kDeviceNotReady);
        return false;
    }
    // The setting is changed for this one call only. The old value goes back on the normal path
    // and also in the catch block, before the exception travels on to OnOK.
    const bool showSource = m_lead.GetShowSourceDialog();
    m_lead.SetShowSourceDialog(true);
    short result = 0;
    try {
        result = m_lead.Acquire(m_hWnd);
    } catch (const CException&) {
        m_lead.SetShowSourceDialog(showSource);
        throw;
    }
    m_lead.SetShowSourceDialog(showSource);
    if (result != 0) {
        AfxMessageBox(kDeviceNotReady);
        return false;
    }
    return true;
}

void CScanOptionsDlg::OnOK() {
    ReadControls();
    if (m_fileName.empty()) {
        AfxMessageBox(AfxLoadString(IDS_ENTER_FILE_NAME));
        return;
    }
    const short bitsPerPixel = m_colorFormat == 0 ? 8 : 24;
    try {
        if (!Acquire()) return;
        // The save, the existence check and the name handed to the caller must all use this same
        // full path.
        const std::string path = FullBitmapFileName(m_fileName);
        // The caller takes OK as a saved file: a failed save says so and stays.
        if (m_lead.Save(path, kLeadFormatBitmap, bitsPerPixel, 1, false) != 0 || !FileExists(path)) {
            AfxMessageBox(SaveFailedMessage(path), MB_ICONEXCLAMATION);
            return;
        }
        // Replaced only after a successful save, so a failed one keeps the name the user entered.
        m_fileName = path;
    } catch (const CException& e) {
        e.ReportError();
        return;
    }
    EndDialog(IDOK);
}
