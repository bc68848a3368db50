#include "outside/mainprog/OfficeWindow.h"

#include <commdlg.h>
#include "framework/Handle.h"
#include "outside/mainprog/FillRoad.h"
#include "outside/mainprog/OfficeIds.h"

namespace {

struct OfficeState {
    std::string folder;
    std::string driverProgId;
};

void ListTemplates(HWND dialog, const OfficeState& state) {
    const HWND list = GetDlgItem(dialog, IDC_TEMPLATES);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    WIN32_FIND_DATAA entry;
    const CFindHandle find(FindFirstFileA((state.folder + "\\*.fods").c_str(), &entry));
    if (!find) return;
    do {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.cFileName));
    } while (FindNextFileA(find.Get(), &entry));
    SendMessageA(list, LB_SETCURSEL, 0, 0);
}

void FillSelected(HWND dialog, const OfficeState& state) {
    const HWND list = GetDlgItem(dialog, IDC_TEMPLATES);
    const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) {
        MessageBoxA(dialog, "Pick a template first.", "Penwell Office", MB_OK | MB_ICONINFORMATION);
        return;
    }
    char name[MAX_PATH] = {};
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(name));
    char output[MAX_PATH] = "filled.fods";
    OPENFILENAMEA save{};
    save.lStructSize = sizeof save;
    save.hwndOwner = dialog;
    save.lpstrFilter = "Spreadsheets (*.fods)\0*.fods\0";
    save.lpstrFile = output;
    save.nMaxFile = sizeof output;
    save.lpstrDefExt = "fods";
    save.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameA(&save)) return;

    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    FillJob job;
    job.templatePath = state.folder + "\\" + name;
    job.driverProgId = state.driverProgId;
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
    auto* state = reinterpret_cast<OfficeState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    try {
        switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            state = reinterpret_cast<OfficeState*>(lParam);
            SetDlgItemTextA(dialog, IDC_FOLDER, state->folder.c_str());
            ListTemplates(dialog, *state);
            return TRUE;
        case kTemplatesChanged:
            ListTemplates(dialog, *state);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_FILL || (LOWORD(wParam) == IDC_TEMPLATES && HIWORD(wParam) == LBN_DBLCLK)) {
                FillSelected(dialog, *state);
                return TRUE;
            }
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

int RunOfficeWindow(HINSTANCE instance, const std::string& templateFolder, const std::string& driverProgId) {
    OfficeState state{templateFolder, driverProgId};
    return static_cast<int>(
        DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_OFFICE), nullptr, OfficeProc, reinterpret_cast<LPARAM>(&state)));
}
