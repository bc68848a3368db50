#pragma once

#include <windows.h>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What a dialog or message box showed when the robot found it.
struct SeenDialog {
    struct Item {
        int id;
        std::string className;
        std::string text;
    };
    std::string caption;
    std::string className;
    std::vector<Item> items;

    // The text of the control with this id (a message box's text is 0xFFFF).
    std::string ItemText(int id) const;
};

namespace ui {

constexpr int kMessageBoxTextId = 0xFFFF;

// Visible top-level dialogs (class "#32770") of a process.
std::vector<HWND> Dialogs(DWORD processId);
std::string WindowText(HWND window);
SeenDialog Describe(HWND dialog);
// Types into an edit box so that it reports EN_CHANGE, single- or multi-line.
void TypeInto(HWND dialog, int id, const std::string& text);
// Presses a button as a click would: its parent gets BN_CLICKED. Returns at
// once, so the press may open a modal box.
void Press(HWND dialog, int id);
// The same, returning once the dialog has handled it: only for a button
// that opens nothing modal.
void PressAndWait(HWND dialog, int id);
// The id of the first control showing this text, or -1.
int FindItem(HWND dialog, const std::string& text);
bool IsVisible(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
// The first dialog of the process that matches, or null after the timeout.
HWND WaitForDialog(DWORD processId, const std::function<bool(HWND)>& match, DWORD timeoutMs);

}  // namespace ui

// A second thread that answers each dialog of a process as it appears and
// records what each showed. The default answer presses OK.
class CUiRobot {
public:
    using Answer = std::function<void(HWND dialog, const SeenDialog& seen)>;

    explicit CUiRobot(Answer answer = PressOk, DWORD processId = GetCurrentProcessId());
    ~CUiRobot();
    CUiRobot(const CUiRobot&) = delete;
    CUiRobot& operator=(const CUiRobot&) = delete;

    std::vector<SeenDialog> Seen() const;

    static void PressOk(HWND dialog, const SeenDialog&);
    static void PressCancel(HWND dialog, const SeenDialog&);

private:
    void Watch();

    Answer m_answer;
    DWORD m_processId;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<SeenDialog> m_seen;
    std::thread m_thread;
};
