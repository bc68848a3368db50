#include "tests/support/UiRobot.h"

#include <algorithm>

std::string SeenDialog::ItemText(int id) const {
    for (const auto& item : items) {
        if (item.id == id) return item.text;
    }
    return std::string();
}

namespace ui {

namespace {

std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == found->first && IsWindowVisible(window) && ClassOf(window) == "#32770") found->second.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectItem(HWND child, LPARAM param) {
    auto* seen = reinterpret_cast<SeenDialog*>(param);
    seen->items.push_back({GetDlgCtrlID(child), ClassOf(child), WindowText(child)});
    return TRUE;
}

}  // namespace

std::vector<HWND> Dialogs(DWORD processId) {
    std::pair<DWORD, std::vector<HWND>> found{processId, {}};
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

std::string WindowText(HWND window) {
    // WM_GETTEXT with a timeout, so a hung window cannot stall the robot.
    char text[4096] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                             &length))
        return std::string();
    return std::string(text, std::min<size_t>(length, sizeof text - 1));
}

SeenDialog Describe(HWND dialog) {
    SeenDialog seen;
    seen.caption = WindowText(dialog);
    seen.className = ClassOf(dialog);
    EnumChildWindows(dialog, CollectItem, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

void TypeInto(HWND dialog, int id, const std::string& text) {
    const HWND edit = GetDlgItem(dialog, id);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Press(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void PressAndWait(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int FindItem(HWND dialog, const std::string& text) {
    for (const auto& item : Describe(dialog).items) {
        if (item.text == text) return item.id;
    }
    return -1;
}

bool IsVisible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }

bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

HWND WaitForDialog(DWORD processId, const std::function<bool(HWND)>& match, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        for (HWND dialog : Dialogs(processId)) {
            if (match(dialog)) return dialog;
        }
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

}  // namespace ui

CUiRobot::CUiRobot(Answer answer, DWORD processId)
    : m_answer(std::move(answer)), m_processId(processId), m_thread([this] { Watch(); }) {}

CUiRobot::~CUiRobot() {
    m_stop = true;
    m_thread.join();
}

std::vector<SeenDialog> CUiRobot::Seen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

void CUiRobot::PressOk(HWND dialog, const SeenDialog&) { ui::Press(dialog, IDOK); }

void CUiRobot::PressCancel(HWND dialog, const SeenDialog&) { ui::Press(dialog, IDCANCEL); }

void CUiRobot::Watch() {
    while (!m_stop) {
        for (HWND dialog : ui::Dialogs(m_processId)) {
            const SeenDialog seen = ui::Describe(dialog);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_seen.push_back(seen);
            }
            m_answer(dialog, seen);
            // Wait for the answered dialog to go, so it is not seen twice.
            for (int i = 0; i < 250 && IsWindow(dialog) && IsWindowVisible(dialog); ++i) Sleep(20);
        }
        Sleep(20);
    }
}
