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
    bool IsMessageBox() const;
};

namespace ui {

constexpr int kMessageBoxTextId = 0xFFFF;

// Visible top-level dialogs (class "#32770") of a process, or of every
// process.
std::vector<HWND> Dialogs(DWORD processId);
std::vector<HWND> DialogsOfAllProcesses();
DWORD ProcessOf(HWND window);
std::string ClassName(HWND window);
std::string WindowText(HWND window);
SeenDialog Describe(HWND dialog);
// A message box shows its text in the static control kMessageBoxTextId.
bool IsMessageBox(HWND dialog);
// The message texts of boxes seen, in the order they were shown.
std::vector<std::string> MessageTexts(const std::vector<SeenDialog>& seen);
// Types into an edit box so that it reports EN_CHANGE, single- or multi-line.
void TypeInto(HWND dialog, int id, const std::string& text);
// The window that has the keyboard focus in the thread of this window, or
// null: what the user's typing goes to.
HWND FocusOf(HWND window);
// Types into the window that has the focus in the dialog's thread, one
// character at a time as the keyboard would.
void TypeIntoFocus(HWND dialog, const std::string& text);
// The icon a message box shows (the handle its SS_ICON static holds), or
// null for a box without one.
HICON MessageBoxIcon(HWND box);
// The ids of the buttons a dialog shows, in the order of its children.
std::vector<int> ShownButtons(HWND dialog);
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
// The entries of a list box, its index of an entry (case ignored, -1 for
// none), and the selection of one as a click makes it: the dialog gets
// LBN_SELCHANGE.
std::vector<std::string> ListItems(HWND dialog, int listId);
int FindListItem(HWND dialog, int listId, const std::string& text);
void PickListItem(HWND dialog, int listId, int index);
// The same for a combo box: its entries, and a selection as a click in its
// list makes it (the dialog gets CBN_SELCHANGE).
std::vector<std::string> ComboItems(HWND dialog, int comboId);
void PickComboItem(HWND dialog, int comboId, int index);
// A left click at a point of a control, in its client coordinates: the
// cursor is placed there, then the control gets the button down and up.
// Returns once the control has handled both.
void ClickAt(HWND dialog, int id, POINT point);
// Places the cursor at a point of a window, in its client coordinates.
void PlaceCursor(HWND window, POINT point);
// The first dialog of the process that matches, or null after the timeout.
HWND WaitForDialog(DWORD processId, const std::function<bool(HWND)>& match, DWORD timeoutMs);
// Waits until the window is destroyed or hidden; false when it still shows
// after the timeout.
bool WaitUntilGone(HWND window, DWORD timeoutMs);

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
