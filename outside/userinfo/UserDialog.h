#pragma once

#include <windows.h>
#include <string>
#include <vector>

#include "outside/userinfo/UserRecord.h"

// The modal dialog that lists the users, shows the selected one in edit
// fields and adds new ones. Edits are kept in memory; the caller saves them
// only when the dialog ends with OK.
class CUserDialog {
public:
    explicit CUserDialog(std::vector<UserRecord> users) : m_users(std::move(users)) {}

    // True on OK, with a user chosen.
    bool Run(HINSTANCE module, HWND owner);

    const std::vector<UserRecord>& Users() const { return m_users; }
    const UserRecord& Chosen() const { return m_users.at(m_shown); }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void OnCommand(int id, int code);
    void OnOK();
    void AddUser();
    void SelectionChanged();
    void Show(int index);
    void StoreShown();
    void EnableFields(bool enable);
    std::string ListText(const UserRecord& user) const;

    HINSTANCE m_module = nullptr;
    HWND m_dialog = nullptr;
    std::vector<UserRecord> m_users;
    int m_shown = -1;  // the user in the fields, or -1 for none
};
