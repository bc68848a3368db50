/*
 * Edits a list of user records in a modal dialog, with one edit field per key of the selected
 * record. The object's address reaches the dialog procedure as the creation parameter and is then
 * kept in the dialog's DWLP_USER slot, from where commands are passed to the member functions. One
 * index, m_shown, ties together the list entry, the fields and the element of m_users. The fields
 * must therefore be stored before m_shown moves to another user or the dialog ends with OK.
 */
#include "outside/userinfo/UserDialog.h"

#include "outside/userinfo/UserInfoIds.h"

// Field ids are computed as IDC_NAME + i for key i, so they must stay consecutive: 1023 - 1010 + 1
// = 14.
static_assert(IDC_CLOSING - IDC_NAME + 1 == kUserKeyCount, "one field per key, in the keys' order");

bool CUserDialog::Run(HINSTANCE module, HWND owner) {
    m_module = module;
    const INT_PTR result = DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_USER_INFO), owner, DialogProc,
                                           reinterpret_cast<LPARAM>(this));
    // DialogBoxParamA returns -1 or 0 when the dialog cannot be made, which counts as not chosen.
    // The check on m_shown keeps Chosen() within the list after a true result.
    return result == IDOK && m_shown >= 0;
}

INT_PTR CALLBACK CUserDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_INITDIALOG) {
            auto* self = reinterpret_cast<CUserDialog*>(lParam);
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            self->m_dialog = dialog;
            self->OnInitDialog();
            return TRUE;
        }
        // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when the slot is still zero;
        // self is then null and the default handling applies.
        auto* self = reinterpret_cast<CUserDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (self && message == WM_COMMAND) {
            self->OnCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        }
    } catch (...) {
        // Whatever went wrong, nothing half-done is written: end as Cancel.
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// The text limit leaves room for the terminator in StoreShown's buffer: 1024 - 1 = 1023
// characters.
void CUserDialog::OnInitDialog() {
    for (int id = IDC_NAME; id <= IDC_CLOSING; ++id)
        SendDlgItemMessageA(m_dialog, id, EM_LIMITTEXT, kMaxUserValue - 1, 0);
    for (const UserRecord& user : m_users)
        SendDlgItemMessageA(m_dialog, IDC_USERS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ListText(user).c_str()));
    if (m_users.empty())
        EnableFields(false);
    else
        Show(0);
}

void CUserDialog::OnCommand(int id, int code) {
    switch (id) {
    case IDC_USERS:
        if (code == LBN_SELCHANGE) SelectionChanged();
        break;
    case IDC_NEW_USER:
        if (code == BN_CLICKED) AddUser();
        break;
    case IDOK:
        OnOK();
        break;
    case IDCANCEL:
        EndDialog(m_dialog, IDCANCEL);
        break;
    }
}

void CUserDialog::OnOK() {
    if (m_shown < 0) return;  // no user to write yet
    StoreShown();
    EndDialog(m_dialog, IDOK);
}

// Stores the fields first, because Show overwrites them with the new, empty record.
void CUserDialog::AddUser() {
    StoreShown();
    m_users.emplace_back();
    SendDlgItemMessageA(m_dialog, IDC_USERS, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(ListText(m_users.back()).c_str()));
    Show(static_cast<int>(m_users.size()) - 1);
    SendMessageA(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(m_dialog, IDC_NAME)), TRUE);
}

void CUserDialog::SelectionChanged() {
    const int selected = static_cast<int>(SendDlgItemMessageA(m_dialog, IDC_USERS, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives LB_ERR (-1) without a selection. Choosing the user already shown is
    // ignored, as Show would put the stored values over edits not yet taken back.
    if (selected < 0 || selected >= static_cast<int>(m_users.size()) || selected == m_shown) return;
    StoreShown();
    Show(selected);
}

void CUserDialog::Show(int index) {
    m_shown = index;
    SendDlgItemMessageA(m_dialog, IDC_USERS, LB_SETCURSEL, index, 0);
    for (int i = 0; i < kUserKeyCount; ++i) SetDlgItemTextA(m_dialog, IDC_NAME + i, m_users[index][i].c_str());
    EnableFields(true);
}

// Takes the fields back into the user they show and renames its list entry.
void CUserDialog::StoreShown() {
    if (m_shown < 0) return;
    // This reference is used up to the end of the method, so m_users must not grow or shrink in
    // between.
    UserRecord& user = m_users[m_shown];
    for (int i = 0; i < kUserKeyCount; ++i) {
        char value[kMaxUserValue] = {};
        const int length = GetDlgItemTextA(m_dialog, IDC_NAME + i, value, sizeof value);
        user[i].assign(value, length);
    }
    // A list box has no message to change an entry's text, so the entry is deleted and inserted
    // again at the same index. Deleting it loses the selection, which is set again last.
    const HWND list = GetDlgItem(m_dialog, IDC_USERS);
    SendMessageA(list, LB_DELETESTRING, m_shown, 0);
    SendMessageA(list, LB_INSERTSTRING, m_shown, reinterpret_cast<LPARAM>(ListText(user).c_str()));
    SendMessageA(list, LB_SETCURSEL, m_shown, 0);
}

void CUserDialog::EnableFields(bool enable) {
    for (int id = IDC_NAME; id <= IDC_CLOSING; ++id) EnableWindow(GetDlgItem(m_dialog, id), enable);
    // OK is enabled along with the fields, so an empty list offers only a new user or Cancel.
    EnableWindow(GetDlgItem(m_dialog, IDOK), enable);
}

std::string CUserDialog::ListText(const UserRecord& user) const {
    if (!user[0].empty()) return user[0];
    char text[64] = {};
    LoadStringA(m_module, IDS_NO_NAME, text, sizeof text);
    return text;
}
