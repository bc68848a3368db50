#include "outside/mainprog/WizardAnswerer.h"

#include <vector>

namespace {

BOOL CALLBACK CollectDialog(HWND window, LPARAM param) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (pid == GetCurrentProcessId() && IsWindowVisible(window) && lstrcmpA(name, "#32770") == 0)
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

}  // namespace

CWizardAnswerer::CWizardAnswerer() : m_thread([this] { Watch(); }) {}

CWizardAnswerer::~CWizardAnswerer() {
    m_stop = true;
    m_thread.join();
}

void CWizardAnswerer::Watch() {
    while (!m_stop) {
        std::vector<HWND> dialogs;
        EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
        // A message box first: while one is up, the wizard under it waits.
        HWND target = nullptr;
        for (HWND dialog : dialogs) {
            if (GetDlgItem(dialog, 0xFFFF) || !target) target = dialog;
        }
        if (target) {
            PostMessageA(target, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(target, IDOK)));
            for (int i = 0; i < 250 && IsWindow(target) && IsWindowVisible(target); ++i) Sleep(20);
        }
        Sleep(50);
    }
}
