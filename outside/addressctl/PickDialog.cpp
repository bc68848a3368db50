/*
 * Shows the book's entries in a list box and reports the chosen one as an index into the caller's
 * vector. The constructor loads the template, OnInitDialog fills the list in the order the options
 * ask for, and OnOK, which a double click also reaches, reads back the index stored with the
 * selected item. The dialog keeps only a reference to the entries, so the vector must outlive its
 * use of them.
 */
#include "outside/addressctl/PickDialog.h"

#include <algorithm>
#include <numeric>
#include "framework/AsciiCase.h"
#include "outside/addressctl/AddressIds.h"
#include "outside/olecontrol/ControlModule.h"

namespace {

// A dialog template of this DLL (not of the program that loaded it).
const DLGTEMPLATE* OwnTemplate(UINT id) {
    const HMODULE module = ControlModule();
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

}  // namespace

std::string PickOptionsText(const PickOptions& options) {
    return std::string("Sorted (2): ") + YesNo(options.sorted) + "; last name first (8): " +
           YesNo(options.lastNameFirst) + "; keep selection (9): " + YesNo(options.keepSelection);
}

CPickDialog::CPickDialog(HWND owner, const std::vector<CAddressEntry>& entries, const PickOptions& options)
    : CDialog(owner), m_entries(entries), m_options(options) {
    InitModalIndirect(OwnTemplate(IDD_PICK_ENTRY));
}

BOOL CPickDialog::OnInitDialog() {
    std::vector<std::string> texts;
    for (const CAddressEntry& entry : m_entries) texts.push_back(entry.ListText(m_options.lastNameFirst));
    // Indexes are sorted instead of the texts, so each line can still be traced to its entry. For
    // "Zoe A" and "adam B" the order becomes 1, 0; unsorted it stays 0, 1, the file's order.
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // The stable sort leaves entries whose texts differ only in case, or not at all, in file
    // order.
    if (m_options.sorted)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return LessNoCase(texts[a], texts[b]); });
    // Each item keeps its entry's index: the list's order is the options'.
    const HWND list = GetDlgItem(IDC_ENTRY_LIST);
    for (size_t index : order) {
        const LRESULT item = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[index].c_str()));
        // A negative result means the item was not added. The index goes to the position the list
        // box returned, not to a loop count.
        if (item >= 0) SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(index));
    }
    SetDlgItemTextA(m_hWnd, IDC_OPTIONS, PickOptionsText(m_options).c_str());
    return TRUE;
}

BOOL CPickDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_ENTRY_LIST) {
        if (HIWORD(wParam) == LBN_DBLCLK) OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CPickDialog::OnOK() {
    const HWND list = GetDlgItem(IDC_ENTRY_LIST);
    const LRESULT item = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // Without a selection the dialog stays open and m_chosen keeps its -1.
    if (item < 0) return;
    m_chosen = static_cast<int>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(item), 0));
    EndDialog(IDOK);
}
