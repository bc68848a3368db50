/*
 * Builds the surroundings in which an installer script runs under test and the means to inspect
 * the result. CInstallScratch points registry settings into a scratch folder, Placed and
 * WritePackContent lay out a pack, and AnswerInTurn with PressAnswer turns a list of button codes
 * into a robot's replies. COfficeWindow counts messages on a thread of its own: Pump stores the
 * window handle before it signals the constructor, and the destructor posts a stop message before
 * it joins. TreeListing gives sorted text, so listings taken before and after a run can be
 * compared directly.
 */
#include "tests/installer/InstallerFixture.h"

#include <algorithm>
#include <cstdint>
#include "framework/Handle.h"
#include <memory>

namespace {

const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr UINT kStopMessage = WM_APP + 1;
// 0x400 + 0x200 gives 0x600, the message that Received() counts.
constexpr UINT kTemplatesChanged = WM_USER + 0x200;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void ListInto(const std::string& folder, const std::string& prefix, std::vector<std::string>& out) {
    WIN32_FIND_DATAA entry;
    const CFindHandle find(FindFirstFileA((folder + "\\*").c_str(), &entry));
    if (!find) return;
    do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..") continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A folder is listed by name only, without size or time, so a changed folder timestamp
            // alone makes no difference between two listings.
            out.push_back(prefix + name + "\\");
            ListInto(folder + "\\" + name, prefix + name + "\\", out);
        } else {
            out.push_back(prefix + name + "|" + std::to_string(entry.nFileSizeLow) + "|" +
                          std::to_string(entry.ftLastWriteTime.dwHighDateTime) + ":" +
                          std::to_string(entry.ftLastWriteTime.dwLowDateTime));
        }
    } while (FindNextFileA(find.Get(), &entry));
}

}  // namespace

// The members are constructed before the body runs, so the snapshots precede the registry writes
// below and Path() already has its scratch folder.
CInstallScratch::CInstallScratch() : m_favorites(HKEY_CURRENT_USER, kShellFolders, "Favorites") {
    SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Tallmark Software\\Penwell", "CurrentVersion", "4.0");
    SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Tallmark Software\\Penwell\\4.0", "InstallDir", Path("Install"));
    SetRegistryText(HKEY_CURRENT_USER, kShellFolders, "Favorites", Path("Favorites"));
    CreateDirectoryA(Path("Install").c_str(), nullptr);
    CreateDirectoryA(Path("Favorites").c_str(), nullptr);
}

std::string CInstallScratch::Name() const { return Folder().substr(Folder().rfind('\\') + 1); }

COfficeWindow::COfficeWindow() {
    const CKernelHandle ready(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    // The thread borrows the event handle, which stays owned here. Pump signals it even when no
    // window could be created, so a failure does not use up the ten seconds.
    m_thread = std::thread([this, event = ready.Get()] { Pump(event); });
    WaitForSingleObject(ready.Get(), 10000);
}

COfficeWindow::~COfficeWindow() {
    // A window can be destroyed only by the thread that created it, hence a posted message.
    // Without a window Pump has already returned, and the join ends at once.
    if (m_window) PostMessageA(m_window, kStopMessage, 0, 0);
    m_thread.join();
}

INT_PTR CALLBACK COfficeWindow::Proc(HWND window, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        return TRUE;
    }
    // Messages that arrive before WM_INITDIALOG has stored the object find null here and get
    // default handling.
    auto* self = reinterpret_cast<COfficeWindow*>(GetWindowLongPtrA(window, DWLP_USER));
    if (!self) return FALSE;
    if (message == kTemplatesChanged) {
        ++self->m_received;
        return TRUE;
    }
    if (message == kStopMessage) {
        DestroyWindow(window);
        // Makes GetMessageA in Pump return 0, which ends the loop and lets the destructor's join
        // finish.
        PostQuitMessage(0);
        return TRUE;
    }
    return FALSE;
}

void COfficeWindow::Pump(HANDLE ready) {
    // A dialog template in memory: no controls, hidden, so that robots
    // watching this process for boxes leave it alone.
    struct {
        DLGTEMPLATE header;
        WORD menu, windowClass;
        // Must follow the header and the two zero words (no menu, default dialog class) directly;
        // 14 characters and the terminator fill it exactly.
        wchar_t title[15];
    } dialog{};
    dialog.header.style = WS_POPUP | WS_CAPTION;
    dialog.header.cx = 100;
    dialog.header.cy = 40;
    wcscpy(dialog.title, L"Penwell Office");
    const HWND window = CreateDialogIndirectParamW(GetModuleHandleA(nullptr), &dialog.header, nullptr, Proc,
                                                   reinterpret_cast<LPARAM>(this));
    m_window = window;
    SetEvent(ready);
    if (!window) return;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
}

BoxAnswer AnswerInTurn(std::vector<int> answers) {
    // Shared, because copies of a std::function copy the lambda: each copy must go on from the
    // same position. With {IDYES}, the first question gets Yes and the second No; boxes without a
    // Yes button use up no answer.
    auto next = std::make_shared<size_t>(0);
    return [answers = std::move(answers), next](HWND box, const SeenDialog&) {
        const std::vector<int> buttons = ui::ShownButtons(box);
        if (std::find(buttons.begin(), buttons.end(), IDYES) == buttons.end()) return IDOK;
        return *next < answers.size() ? answers[(*next)++] : IDNO;
    };
}

CUiRobot::Answer PressAnswer(BoxAnswer answer) {
    return [answer = std::move(answer)](HWND box, const SeenDialog& seen) { ui::Press(box, answer(box, seen)); };
}

CCurrentFolder::CCurrentFolder(const std::string& folder) {
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    m_previous = previous;
    SetCurrentDirectoryA(folder.c_str());
}

// Windows does not remove a folder that is a process's current one, so this object must go before
// the folder it entered is deleted.
CCurrentFolder::~CCurrentFolder() { SetCurrentDirectoryA(m_previous.c_str()); }

void WritePackContent(const std::string& folder, const std::string& script,
                      const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& file : files) {
        // Makes the parents from the outside in: "a\b\c.txt" makes "a", then "a\b". A folder that
        // exists already just makes the call fail, which is ignored.
        for (size_t at = file.first.find('\\'); at != std::string::npos; at = file.first.find('\\', at + 1))
            CreateDirectoryA((folder + "\\" + file.first.substr(0, at)).c_str(), nullptr);
        WriteFileText(folder + "\\" + file.first, file.second);
    }
    WriteFileText(folder + "\\setup.ini", script);
}

std::string Placed(const std::string& text, const CInstallScratch& scratch) {
    return ReplaceAll(ReplaceAll(text, "%S%", scratch.Folder()), "%P%", scratch.Name());
}

bool TextMatches(const std::string& expected, const std::string& text) {
    const size_t wildcard = expected.find("%T%");
    if (wildcard == std::string::npos) return expected == text;
    const std::string head = expected.substr(0, wildcard), tail = expected.substr(wildcard + 3);
    // The length check keeps head and tail from overlapping: "ab%T%ba" must not match "aba", whose
    // 3 characters are fewer than 4.
    return text.size() >= head.size() + tail.size() && text.compare(0, head.size(), head) == 0 &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> InstallerTempFolders() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    // GetTempPathA returns a path that ends in a backslash, so the pattern is appended without
    // one.
    const CFindHandle find(FindFirstFileA((std::string(temp) + "TmS*").c_str(), &entry));
    if (find) {
        do names.push_back(std::string(temp) + entry.cFileName);
        while (FindNextFileA(find.Get(), &entry));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> TreeListing(const std::string& folder) {
    std::vector<std::string> out;
    ListInto(folder, "", out);
    std::sort(out.begin(), out.end());
    return out;
}

void SetAge(const std::string& path, int secondsFromNow) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // File times count units of 100 ns, 10,000,000 to the second; a negative argument gives a past
    // time. Widening before the multiplication matters, as 300 seconds already exceed a 32-bit
    // int.
    const int64_t ticks = ((static_cast<int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime) +
                          static_cast<int64_t>(secondsFromNow) * 10000000;
    const FILETIME when{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const CFileHandle file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    if (file) SetFileTime(file.Get(), nullptr, nullptr, &when);
}
