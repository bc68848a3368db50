/*
 * Runs the modal dialogs from templates in this DLL's resources. CSourceDialog takes the current
 * kind in m_kind, and OnInitDialog selects its line in the list. After that only OnOK changes
 * m_kind, just before it ends the dialog with IDOK, so the kind is a new choice only after that
 * answer.
 */
#include "outside/imagectl/SourceDialogs.h"

#include <utility>
#include "outside/imagectl/ImagingFiles.h"
#include "outside/imagectl/ImagingIds.h"
#include "outside/olecontrol/ControlModule.h"

namespace {

// The kinds of source the settings file may name.
const char* const kSourceKinds[] = {"none", "file", "testcard", "window", "failing"};

// A dialog template of this DLL (not of the program that loaded it).
const DLGTEMPLATE* OwnTemplate(UINT id) {
    const HMODULE module = ControlModule();
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

}  // namespace

CScannerDialog::CScannerDialog(HWND owner) : CDialog(owner) { InitModalIndirect(OwnTemplate(IDD_SCANNER)); }

CSourceDialog::CSourceDialog(HWND owner, std::string current) : CDialog(owner), m_kind(std::move(current)) {
    InitModalIndirect(OwnTemplate(IDD_SELECT_SOURCE));
}

BOOL CSourceDialog::OnInitDialog() {
    const HWND list = GetDlgItem(IDC_SOURCE_LIST);
    for (const char* kind : kSourceKinds) {
        const LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
        // The match is exact, case included. A kind that is not in the table leaves nothing
        // selected, and OK then does nothing until a line is picked.
        if (m_kind == kind) SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    return TRUE;
}

BOOL CSourceDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_SOURCE_LIST) {
        // A double click counts as OK; the list's other notifications end here.
        if (HIWORD(wParam) == LBN_DBLCLK) OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSourceDialog::OnOK() {
    const HWND list = GetDlgItem(IDC_SOURCE_LIST);
    const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // By the item's text: the list's order is not relied on.
    char kind[16] = {};
    // LB_GETTEXT is not told the buffer's size, so the length is checked first; it leaves out the
    // terminator, so 15 characters still fit. Returning here keeps the dialog open.
    if (index < 0 || SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) >= LRESULT(sizeof kind)) return;
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(kind));
    m_kind = kind;
    EndDialog(IDOK);
}
