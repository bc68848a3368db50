#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "framework/OleDispatchDriver.h"
#include "framework/OleInit.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/WebControlsCopy.h"

constexpr char kNewsview[] = "newsview.exe";
constexpr char kNewsCaption[] = "Latest News from Tallmark Software";
constexpr char kBrowserClassKey[] = "CLSID\\{D196F75E-C8D7-11D0-9170-00006E2E58FA}";
constexpr char kLibraryKey[] = "TypeLib\\{D196F761-C8D7-11D0-9170-00006E2E58FA}";
constexpr char kInterfaceKey[] = "Interface\\{D196F75D-C8D7-11D0-9170-00006E2E58FA}";

// newsview's keys under HKEY_CLASSES_ROOT (class, ProgID, type library,
// interface), saved and put back afterwards.
class CNewsviewKeys {
public:
    CNewsviewKeys();

private:
    std::vector<std::unique_ptr<CRegistrySnapshot>> m_saved;
};

// newsview registered ("/RegServer") for the object's lifetime, then
// unregistered once no newsview runs, the keys put back.
class CNewsviewRegistered {
public:
    CNewsviewRegistered();
    ~CNewsviewRegistered();
    bool Ok() const { return m_ok; }

private:
    CNewsviewKeys m_keys;
    bool m_ok;
};

// The news window of a newsview process, once shown; null after the timeout.
HWND WaitForNewsWindow(DWORD timeoutMs = 20000);
// A child window's text and place (in the news window's client
// coordinates), read from the test's process.
std::wstring ChildText(HWND window, int id);
RECT ChildPlace(HWND window, int id);
bool ChildVisible(HWND window, int id);

// A test that drives newsview through COM: OLE here, the two stand-in
// controls registered, newsview registered, and no newsview left running
// afterwards (its window closed if need be).
class NewsServerTest : public ::testing::Test {
protected:
    NewsServerTest();
    ~NewsServerTest() override;

    // A new "newsview.Browser" object from the ProgID.
    COleDispatchDriver NewBrowser();
    // The window, waited for (the server started by NewBrowser shows it).
    HWND Window();
    // BrowseTargetUrl with this address, by id.
    void Browse(COleDispatchDriver& browser, const std::wstring& address);
    // Waits until the browser control's journal has a line starting so;
    // false after the timeout.
    bool WaitForJournal(const std::string& prefix, DWORD timeoutMs = 10000);
    // The journal's lines that start so.
    std::vector<std::string> JournalLines(const std::string& prefix) const;

    COleInit m_ole;
    CWebControlsCopy m_controls;
    CNewsviewRegistered m_registered;
    HWND m_window = nullptr;
};

