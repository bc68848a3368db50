#pragma once

#include <windows.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "address/TmAddressRecord.h"
#include "framework/Handle.h"
#include "tests/support/MapiStandIn.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

// contactdesk.DLL from bin/, its four exports called as a caller does.
class CContactdesk {
public:
    CContactdesk();
    bool Ok() const;

    int GetAvailableBooks(char** books) const { return m_getBooks(books); }
    void FreeAvailableBooks(char* books) const { m_freeBooks(books); }
    int GetAddress(HWND parent, TmAddressRecord* record) const { return m_getAddress(parent, record); }
    int CmdAddress(HWND parent, const char* path, const char* section) const {
        return m_cmdAddress(parent, path, section);
    }
    HMODULE Module() const { return m_module.Get(); }

private:
    CModule m_module;
    int(__cdecl* m_getBooks)(char**) = nullptr;
    void(__cdecl* m_freeBooks)(char*) = nullptr;
    int(__cdecl* m_getAddress)(HWND, TmAddressRecord*) = nullptr;
    int(__cdecl* m_cmdAddress)(HWND, const char*, const char*) = nullptr;
};

// The remembered book: HKCU "Software\Tallmark Software" "Default Address Book".
extern const char kUserKey[];
extern const char kDefaultBookValue[];
// The value's text, or "<none>" when it is missing.
std::string StoredBook();
// Sets the value; "<none>" removes it.
void StoreBook(const std::string& book);

// A vCard file of its own with the given cards (the lines between BEGIN
// and END of each).
class CVCardFile {
public:
    explicit CVCardFile(const std::vector<std::string>& cards);
    const std::string& Path() const { return m_file.Path(); }

private:
    CTempFile m_file;
};

// The parent window a caller hands over: a hidden top-level window.
class CCallerWindow {
public:
    CCallerWindow();
    HWND Get() const { return m_window.Get(); }

private:
    CWindowHandle m_window;
};

// Everything one library call needs, made in the order that matters: the
// MAPI stand-in before the library that binds it (and freed after it),
// the remembered book kept and put back.
struct CAddressCall {
    CMapiStandIn mapi;
    CRegistrySnapshot userKey{HKEY_CURRENT_USER, kUserKey};
    CCallerWindow caller;
    std::unique_ptr<CContactdesk> library;

    // Loads the library (after the test has set MAPI up, if it likes).
    const CContactdesk& Library();
};

// The captions of the two address dialogs a call may show.
extern const char kMapiAddressCaption[];  // MAPI's, captioned by the library
extern const char kControlCaption[];      // the address control's
// MAPI's profile choice, shown by the default logon (the default preselected).
extern const char kProfileChoiceCaption[];

// Answers dialogs as a user would: takes the preselected default in MAPI's
// profile choice (or cancels it, when asked to); in an address dialog picks
// the entry of this name and presses OK (Cancel when the name is empty or
// not listed); message boxes get OK, anything else Cancel. Keeps the
// entries each address dialog listed.
class CAddressUser {
public:
    explicit CAddressUser(std::string card = "", bool takeDefaultProfile = true);
    CUiRobot::Answer Answer();
    std::vector<std::vector<std::string>> Listed() const;

private:
    std::string m_card;
    bool m_takeDefaultProfile;
    std::shared_ptr<std::mutex> m_mutex;
    std::shared_ptr<std::vector<std::vector<std::string>>> m_listed;
};

// The captions the robot saw, in order.
std::vector<std::string> Captions(const CUiRobot& robot);
// The texts of the message boxes the robot saw.
std::vector<std::string> MessageTexts(const CUiRobot& robot);
