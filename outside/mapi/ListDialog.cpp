/*
 * Runs a modal list dialog and keeps its answer in the object. Run passes the object to the dialog
 * procedure, which stores it in the window and forwards the messages; OnOK copies the selection
 * and typed text out before the window closes, since the controls are gone once Run returns.
 */
#include "outside/mapi/ListDialog.h"

#include "outside/mapi/MapiIds.h"
#include "outside/mapi/MapiModule.h"

bool CListDialog::Run(HWND owner) {
    const INT_PTR result = DialogBoxParamA(MapiModule(), MAKEINTRESOURCEA(m_template), owner, DialogProc,
                                           reinterpret_cast<LPARAM>(this));
    return result == IDOK;
}

INT_PTR CALLBACK CListDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_INITDIALOG) {
            auto* self = reinterpret_cast<CListDialog*>(lParam);
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            self->m_dialog = dialog;
            self->OnInitDialog();
            return TRUE;
        }
        // Null for messages that arrive before WM_INITDIALOG, which are left to the default
        // handling.
        auto* self = reinterpret_cast<CListDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (self && message == WM_COMMAND) {
            self->OnCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        }
    } catch (...) {
        // An exception must not pass through Windows' own frames, so it ends the dialog as a
        // cancel.
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

void CListDialog::OnInitDialog() {
    if (m_hasCaption) SetWindowTextA(m_dialog, m_caption.c_str());
    const HWND list = GetDlgItem(m_dialog, IDC_LIST);
    // The list must keep the order of m_names, because its selection index is used directly as an
    // index into them.
    for (const std::string& name : m_names) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (m_selected >= 0) SendMessageA(list, LB_SETCURSEL, m_selected, 0);
}

void CListDialog::OnCommand(int id, int code) {
    switch (id) {
    case IDC_LIST:
        if (code == LBN_SELCHANGE) {
            const int selected = static_cast<int>(SendDlgItemMessageA(m_dialog, IDC_LIST, LB_GETCURSEL, 0, 0));
            if (selected >= 0 && selected < static_cast<int>(m_names.size()) && GetDlgItem(m_dialog, IDC_TYPED_NAME))
                SetDlgItemTextA(m_dialog, IDC_TYPED_NAME, m_names[selected].c_str());
        } else if (code == LBN_DBLCLK) {
            OnOK();
        }
        break;
    case IDOK:
        OnOK();
        break;
    case IDCANCEL:
        EndDialog(m_dialog, IDCANCEL);
        break;
    }
}

void CListDialog::OnOK() {
    const int selected = static_cast<int>(SendDlgItemMessageA(m_dialog, IDC_LIST, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives -1 when nothing is selected; a value out of range is stored as -1 too.
    m_selected = selected >= 0 && selected < static_cast<int>(m_names.size()) ? selected : -1;
    const HWND typed = GetDlgItem(m_dialog, IDC_TYPED_NAME);
    // The profile choice needs a profile; the address dialog takes nothing chosen too.
    if (!typed && m_selected < 0) return;
    if (typed) {
        // Room for the NUL is added, then cut off again: "Ann" is read into 4 characters and
        // resized to 3.
        std::string text(GetWindowTextLengthA(typed) + 1, '\0');
        text.resize(GetWindowTextA(typed, &text[0], static_cast<int>(text.size())));
        m_typed = text;
    }
    EndDialog(m_dialog, IDOK);
}
