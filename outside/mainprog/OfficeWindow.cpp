/*
 * Shows a modal dialog that lists templates from two folders and runs a fill on the picked one. A
 * single OfficeState lives on RunOfficeWindow's stack while the dialog is open, and the dialog
 * reaches it through DWLP_USER. List rows carry an index into the state's path vector, so the list
 * and the vector are emptied and refilled together. The fill runs inside the command handler, on
 * the window's own thread.
 */
#include "outside/mainprog/OfficeWindow.h"

#include <commdlg.h>
#include <vector>
#include "framework/Handle.h"
#include "outside/mainprog/FillRoad.h"
#include "outside/mainprog/OfficeIds.h"
#include "shared/InstallData.h"

namespace {

struct OfficeState {
    std::string folder;
    std::string driverProgId;
    std::vector<std::string> templates;  // full paths; each list entry's data is its index here
};

// Adds the folder's templates, spreadsheets and word-processor documents,
// each shown as the prefix and its file name.
void AddTemplates(HWND list, OfficeState& state, const std::string& folder, const std::string& prefix) {
    for (const char* pattern : {"\\*.fods", "\\*.rtf"}) {
        WIN32_FIND_DATAA entry;
        const CFindHandle find(FindFirstFileA((folder + pattern).c_str(), &entry));
        // No file of this pattern; the next pattern may still have some.
        if (!find) continue;
        do {
            const LRESULT index =
                SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((prefix + entry.cFileName).c_str()));
            // A negative index is a list box error. Skipping the file here keeps the vector free
            // of a path that has no row.
            if (index < 0) continue;
            // The size before push_back is the index the path is about to get: 0 for the first
            // file. The row number would not do, since a sorted list can insert a row anywhere.
            SendMessageA(list, LB_SETITEMDATA, index, static_cast<LPARAM>(state.templates.size()));
            state.templates.push_back(folder + "\\" + entry.cFileName);
        } while (FindNextFileA(find.Get(), &entry));
    }
}

// The templates of the window's folder and the user's favourite templates,
// where packinstall puts a pack's favourites: read again on message 0x600.
void ListTemplates(HWND dialog, OfficeState& state) {
    const HWND list = GetDlgItem(dialog, IDC_TEMPLATES);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    state.templates.clear();
    AddTemplates(list, state, state.folder, "");
    // The favourites are left out when they are the window's own folder, compared without case, or
    // its templates would be listed twice.
    const std::string favorites = CTmInstallData().GetFavoriteTemplatesDir();
    if (!favorites.empty() && lstrcmpiA(favorites.c_str(), state.folder.c_str()) != 0)
        AddTemplates(list, state, favorites, "Favorites\\");
    // In an empty list this selects nothing, and FillSelected then finds LB_ERR and asks for a
    // pick.
    SendMessageA(list, LB_SETCURSEL, 0, 0);
}

void FillSelected(HWND dialog, const OfficeState& state) {
    const HWND list = GetDlgItem(dialog, IDC_TEMPLATES);
    const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) {
        MessageBoxA(dialog, "Pick a template first.", "Penwell Office", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // An LB_ERR of -1 turns into the largest size_t, so the range check below catches a failed
    // call as well as a bad index.
    const size_t picked = static_cast<size_t>(SendMessageA(list, LB_GETITEMDATA, index, 0));
    if (picked >= state.templates.size()) return;
    // The filled document keeps its template's kind.
    const bool word = IsWordTemplate(state.templates[picked]);
    // The buffer goes both ways: it offers the suggested name and receives the full path chosen.
    char output[MAX_PATH] = {};
    lstrcpynA(output, word ? "filled.rtf" : "filled.fods", sizeof output);
    OPENFILENAMEA save{};
    save.lStructSize = sizeof save;
    save.hwndOwner = dialog;
    // The filter is a list of strings that ends with an empty one; the literal's own terminator
    // supplies that second zero.
    save.lpstrFilter = word ? "Rich Text documents (*.rtf)\0*.rtf\0" : "Spreadsheets (*.fods)\0*.fods\0";
    save.lpstrFile = output;
    save.nMaxFile = sizeof output;
    save.lpstrDefExt = word ? "rtf" : "fods";
    save.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    // False when the user cancels; nothing has been written by then and the status line stays as
    // it was.
    if (!GetSaveFileNameA(&save)) return;

    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // The job's answers stay null, which makes RunFill leave the wizard and the message boxes to
    // the person at the window.
    FillJob job;
    job.templatePath = state.templates[picked];
    job.driverProgId = state.driverProgId;
    // GetTempPathA ends its path with a backslash, so the name is appended without one.
    job.commandFile = std::string(temp) + "pwcommand.ini";
    job.outputPath = output;
    job.owner = dialog;
    std::string report;
    const FillOutcome outcome = RunFill(job, report);
    SetDlgItemTextA(dialog, IDC_STATUS, report.c_str());
    MessageBoxA(dialog, report.c_str(), "Penwell Office",
                MB_OK | (outcome == FillOutcome::Failed ? MB_ICONSTOP : MB_ICONINFORMATION));
}

INT_PTR CALLBACK OfficeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the pointer. Messages that come earlier, such as
    // WM_SETFONT, take the default branch, which doesn't touch it.
    auto* state = reinterpret_cast<OfficeState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // A C++ exception must not pass through the system code that calls this procedure, so it ends
    // here as a status text.
    try {
        switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            state = reinterpret_cast<OfficeState*>(lParam);
            SetDlgItemTextA(dialog, IDC_FOLDER, state->folder.c_str());
            ListTemplates(dialog, *state);
            return TRUE;
        // WM_USER is 0x400, so with 0x200 added this is the message 0x600 that the installer
        // sends.
        case kTemplatesChanged:
            ListTemplates(dialog, *state);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_FILL || (LOWORD(wParam) == IDC_TEMPLATES && HIWORD(wParam) == LBN_DBLCLK)) {
                FillSelected(dialog, *state);
                return TRUE;
            }
            // The Esc key arrives as IDCANCEL too.
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, 0);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
        }
    } catch (...) {
        SetDlgItemTextA(dialog, IDC_STATUS, "Something went wrong; the last fill did not finish.");
        return TRUE;
    }
}

}  // namespace

// The state may live on this stack because DialogBoxParamA returns only after the dialog has
// ended. The result is 0 after EndDialog, or -1 when the dialog could not be created.
int RunOfficeWindow(HINSTANCE instance, const std::string& templateFolder, const std::string& driverProgId) {
    OfficeState state{templateFolder, driverProgId, {}};
    return static_cast<int>(
        DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_OFFICE), nullptr, OfficeProc, reinterpret_cast<LPARAM>(&state)));
}
