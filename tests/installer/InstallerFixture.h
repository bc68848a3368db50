#pragma once

#include <windows.h>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

// The product's settings and the user's Favorites folder pointed into a
// scratch folder for one test, and put back afterwards: the installation
// folder is Install\, the Favorites folder Favorites\ of the scratch
// folder; HKCU "Software\Tallmark Software\PackInstallTest" is free for
// the script's registry symbols.
class CInstallScratch {
public:
    CInstallScratch();
    CInstallScratch(const CInstallScratch&) = delete;
    CInstallScratch& operator=(const CInstallScratch&) = delete;

    const std::string& Folder() const { return m_scratch.Folder(); }
    std::string Path(const std::string& relative) const { return Folder() + "\\" + relative; }
    // The scratch folder's own name, for sources that climb out of the
    // temporary folder into it.
    std::string Name() const;

    static constexpr const char* kUserKey = "Software\\Tallmark Software\\PackInstallTest";

private:
    CRegistrySnapshot m_company{HKEY_LOCAL_MACHINE, "Software\\Tallmark Software"};
    CRegistrySnapshot m_userKey{HKEY_CURRENT_USER, kUserKey};
    CRegistryValueSnapshot m_favorites;
    CTempFile m_scratch{"scratch"};
};

// A hidden top-level dialog window titled "Penwell Office" on a thread of
// its own, as the main program shows it, counting the 0x600 messages it
// gets.
class COfficeWindow {
public:
    COfficeWindow();
    ~COfficeWindow();
    COfficeWindow(const COfficeWindow&) = delete;
    COfficeWindow& operator=(const COfficeWindow&) = delete;

    int Received() const { return m_received; }

private:
    static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Pump(HANDLE ready);

    std::atomic<int> m_received{0};
    std::atomic<HWND> m_window{nullptr};
    std::thread m_thread;
};

// The button a robot presses on a box it sees (IDOK, IDYES, IDNO).
using BoxAnswer = std::function<int(HWND box, const SeenDialog& seen)>;

// Answers the questions in turn from the list (No when it runs out) and
// every other box with OK.
BoxAnswer AnswerInTurn(std::vector<int> answers);

// A robot answering the boxes of a process with the answer's buttons.
CUiRobot::Answer PressAnswer(BoxAnswer answer);

// The current folder for a scope: relative destinations land there.
class CCurrentFolder {
public:
    explicit CCurrentFolder(const std::string& folder);
    ~CCurrentFolder();
    CCurrentFolder(const CCurrentFolder&) = delete;
    CCurrentFolder& operator=(const CCurrentFolder&) = delete;

private:
    std::string m_previous;
};

// Writes a pack's content: setup.ini and the files, sub-folders made.
void WritePackContent(const std::string& folder, const std::string& script,
                      const std::vector<std::pair<std::string, std::string>>& files);

// Every text with each "%S%" replaced by the scratch folder and each "%P%"
// by its name.
std::string Placed(const std::string& text, const CInstallScratch& scratch);

// Whether a box's text matches the expected one, where "%T%" stands for any
// text (the temporary folder).
bool TextMatches(const std::string& expected, const std::string& text);

// The files and folders directly in the temp folder whose names start with
// "TmS": the installer's temporary folders.
std::vector<std::string> InstallerTempFolders();

// The folder's files and sub-folders, recursively, as "name|size|time".
std::vector<std::string> TreeListing(const std::string& folder);

// Makes the file's last-modified time lie this many seconds from now.
void SetAge(const std::string& path, int secondsFromNow);

