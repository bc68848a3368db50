#pragma once

#include <vector>
#include "framework/Dialog.h"
#include "outside/addressctl/AddressEntries.h"

// How the control's boolean properties shape the pick dialog; the dialog
// shows all three, so that a caller's wrong value can be seen.
struct PickOptions {
    bool sorted = false;         // 2: the list in alphabetical order, else in file order
    bool lastNameFirst = false;  // 8: "Last, First" in the list, else "First Last"
    bool keepSelection = false;  // 9: method 27 answers the chosen entry, else empty text
};

// "Address Book": the entries in list 1001, the options in 1002; OK takes
// the selected entry (nothing without a selection), a double click too.
class CPickDialog : public CDialog {
public:
    CPickDialog(HWND owner, const std::vector<CAddressEntry>& entries, const PickOptions& options);

    // The index of the chosen entry in the book, or -1.
    int GetChosen() const { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    const std::vector<CAddressEntry>& m_entries;
    PickOptions m_options;
    int m_chosen = -1;
};

// The line the dialog shows for the options.
std::string PickOptionsText(const PickOptions& options);
