#include "tests/support/UiRobot.h"

#include <algorithm>
#include "framework/Text.h"

std::string SeenDialog::ItemText(int id) const {
    for (const auto& item : items) {
        if (item.id == id) return item.text;
    }
    return std::string();
}

// Judges by the recorded items, so it still works after the dialog has closed, unlike
// ui::IsMessageBox, which asks the live window.
bool SeenDialog::IsMessageBox() const {
    return std::any_of(items.begin(), items.end(), [](const Item& item) { return item.id == ui::kMessageBoxTextId; });
}

namespace {

// How long the robot waits for a dialog it answered to go.
constexpr DWORD kAnsweredGoneMs = 5000;

}  // namespace

namespace ui {

namespace {

// "#32770" is the window class of standard dialogs. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectDialog(HWND window, LPARAM param) {
    if (IsWindowVisible(window) && ClassName(window) == "#32770")
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

// EnumChildWindows also descends into nested children, so items can hold controls that GetDlgItem
// on the dialog does not find.
BOOL CALLBACK CollectItem(HWND child, LPARAM param) {
    auto* seen = reinterpret_cast<SeenDialog*>(param);
    seen->items.push_back({GetDlgCtrlID(child), ClassName(child), WindowText(child)});
    return TRUE;
}

// Wide messages: under Wine the ANSI LB_GETTEXT to another process's
// Unicode list box returns wide text.
std::vector<std::string> Entries(HWND control, UINT getCount, UINT getLength, UINT getText) {
    std::vector<std::string> entries;
    const int count = static_cast<int>(SendMessageW(control, getCount, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(control, getLength, i, 0);
        // An entry whose length cannot be read is left out, and the entries after it then move up
        // by one in the result.
        if (length < 0) continue;
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        const LRESULT copied = SendMessageW(control, getText, i, reinterpret_cast<LPARAM>(&text[0]));
        // The reported length can exceed the text actually copied, so the string is cut to the
        // copied count, which also drops the terminator.
        text.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
        entries.push_back(AfxNarrow(text));
    }
    return entries;
}

}  // namespace

std::vector<HWND> DialogsOfAllProcesses() {
    std::vector<HWND> dialogs;
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

std::vector<HWND> Dialogs(DWORD processId) {
    std::vector<HWND> dialogs = DialogsOfAllProcesses();
    dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(),
                                 [processId](HWND dialog) { return ProcessOf(dialog) != processId; }),
                  dialogs.end());
    return dialogs;
}

DWORD ProcessOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

std::string ClassName(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string WindowText(HWND window) {
    // WM_GETTEXT with a timeout, so a hung window cannot stall the robot.
    char text[4096] = {};
    DWORD_PTR length = 0;
    // The message is sent explicitly because GetWindowText does not fetch the text of a control in
    // another process. A window that fails to answer within 2 seconds reads as empty.
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                             &length))
        return std::string();
    return std::string(text, std::min<size_t>(length, sizeof text - 1));
}

SeenDialog Describe(HWND dialog) {
    SeenDialog seen;
    seen.caption = WindowText(dialog);
    seen.className = ClassName(dialog);
    EnumChildWindows(dialog, CollectItem, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

std::vector<std::string> MessageTexts(const std::vector<SeenDialog>& seen) {
    std::vector<std::string> texts;
    for (const SeenDialog& box : seen) texts.push_back(box.ItemText(kMessageBoxTextId));
    return texts;
}

bool IsMessageBox(HWND dialog) { return GetDlgItem(dialog, kMessageBoxTextId) != nullptr; }

void TypeInto(HWND dialog, int id, const std::string& text) {
    const HWND edit = GetDlgItem(dialog, id);
    // The range 0 to -1 selects the whole text, so the next message replaces it instead of
    // inserting into it.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetFocus would only see the calling thread's focus, so the state of the thread that owns the
    // window is read instead.
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

void TypeIntoFocus(HWND dialog, const std::string& text) {
    const HWND focus = FocusOf(dialog);
    // The cast to BYTE stops sign extension: a char of 0xE9 would otherwise arrive as 0xFFFFFFE9.
    // The focus is looked up once, so all characters go to the same control even if the focus
    // moves.
    for (const char c : text) SendMessageA(focus, WM_CHAR, static_cast<BYTE>(c), 1);
}

HICON MessageBoxIcon(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The type bits form a number, not separate flags, so they are masked and compared whole.
        // Other classes use the same bits differently (3 is also BS_AUTOCHECKBOX on a button),
        // hence the class check below.
        const bool icon = (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (icon && lstrcmpiA(ClassName(child).c_str(), "Static") == 0)
            return reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    }
    return nullptr;
}

std::vector<int> ShownButtons(HWND dialog) {
    std::vector<int> ids;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (lstrcmpiA(ClassName(child).c_str(), "Button") == 0 && IsWindowVisible(child))
            ids.push_back(GetDlgCtrlID(child));
    }
    return ids;
}

// Posts the click and returns at once, so the caller is not held up when the handler opens another
// modal dialog.
void Press(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Returns only when the dialog has handled the click. If the handler opens a modal dialog, another
// thread has to answer it or this call does not come back.
void PressAndWait(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The text must match exactly, including any & that marks a shortcut key, and the first match
// wins.
int FindItem(HWND dialog, const std::string& text) {
    for (const auto& item : Describe(dialog).items) {
        if (item.text == text) return item.id;
    }
    return -1;
}

bool IsVisible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }

bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::vector<std::string> ListItems(HWND dialog, int listId) {
    return Entries(GetDlgItem(dialog, listId), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::string> ComboItems(HWND dialog, int comboId) {
    return Entries(GetDlgItem(dialog, comboId), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

void PickComboItem(HWND dialog, int comboId, int index) {
    const HWND combo = GetDlgItem(dialog, comboId);
    SendMessageA(combo, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL does not notify the parent, so the message a user's choice would cause is sent
    // by hand.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void PlaceCursor(HWND window, POINT point) {
    POINT onScreen = point;
    ClientToScreen(window, &onScreen);
    // Under Wine the move reaches the window's thread through the X server a
    // moment later, and one still on its way from an earlier click can put
    // the cursor back there: place it until it stays.
    for (int tries = 0; tries < 20; ++tries) {
        SetCursorPos(onScreen.x, onScreen.y);
        Sleep(30);
        POINT now{};
        if (GetCursorPos(&now) && now.x == onScreen.x && now.y == onScreen.y) break;
    }
}

// The point is in the control's client coordinates. The real cursor is moved there as well, for
// code that asks for its position instead of using the message's.
void ClickAt(HWND dialog, int id, POINT point) {
    const HWND control = GetDlgItem(dialog, id);
    PlaceCursor(control, point);
    const LPARAM where = MAKELPARAM(point.x, point.y);
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageA(control, WM_LBUTTONUP, 0, where);
}

int FindListItem(HWND dialog, int listId, const std::string& text) {
    // A start index of -1 searches the whole list from the top; the comparison covers the full
    // text but ignores case.
    const LRESULT index = SendMessageA(GetDlgItem(dialog, listId), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

void PickListItem(HWND dialog, int listId, int index) {
    const HWND list = GetDlgItem(dialog, listId);
    SendMessageA(list, LB_SETCURSEL, index, 0);
    // As with the combo box, LB_SETCURSEL sends no notification of its own.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

HWND WaitForDialog(DWORD processId, const std::function<bool(HWND)>& match, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    // The dialogs are checked at least once, even with a timeout of 0. match can be called
    // repeatedly for the same dialog, so it should not change anything.
    do {
        for (HWND dialog : Dialogs(processId)) {
            if (match(dialog)) return dialog;
        }
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

bool WaitUntilGone(HWND window, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    // A window that is merely hidden counts as gone.
    while (IsWindow(window) && IsWindowVisible(window)) {
        // The unsigned subtraction stays right when the tick count wraps to 0: from 0xFFFFFFF0 to
        // 0x10 is 32 ms.
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

}  // namespace ui

// The thread starts while members are still being initialised, so whatever Watch uses must be
// declared before m_thread.
CUiRobot::CUiRobot(Answer answer, DWORD processId)
    : m_answer(std::move(answer)), m_processId(processId), m_thread([this] { Watch(); }) {}

CUiRobot::~CUiRobot() {
    m_stop = true;
    // The join waits for the pass in progress, including the callback and up to 5 seconds for each
    // dialog still in its list. Destroying the robot from inside its own callback would make the
    // thread join itself.
    m_thread.join();
}

std::vector<SeenDialog> CUiRobot::Seen() const {
    // Returns a copy made under the lock, since Watch may be appending at the same time.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

// Matches the callback's signature and posts the click, so the watching thread does not wait
// inside the dialog's handler.
void CUiRobot::PressOk(HWND dialog, const SeenDialog&) { ui::Press(dialog, IDOK); }

void CUiRobot::PressCancel(HWND dialog, const SeenDialog&) { ui::Press(dialog, IDCANCEL); }

void CUiRobot::Watch() {
    while (!m_stop) {
        for (HWND dialog : ui::Dialogs(m_processId)) {
            const SeenDialog seen = ui::Describe(dialog);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Recorded before answering, while the controls can still be read. The lock ends
                // before the callback runs, so a callback may call Seen() without deadlocking.
                m_seen.push_back(seen);
            }
            m_answer(dialog, seen);
            // Wait for the answered dialog to go, so it is not seen twice.
            ui::WaitUntilGone(dialog, kAnsweredGoneMs);
        }
        Sleep(20);
    }
}
