// The main program's "Penwell Office" window and message 0x600, as
// packinstall sends it after installing favourite templates: the window
// lists its folder's templates and the user's favourites, and reads both
// again on the message, without a restart.
#include <gtest/gtest.h>
#include "outside/mainprog/OfficeIds.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const char kTemplate[] = "<office:document/>\r\n";

std::vector<std::string> Listed(HWND window) { return ui::ListItems(window, IDC_TEMPLATES); }

TEST(OfficeWindow, Message0x600ListsTheTemplatesAddedSinceItOpened) {
    CTempFile templates("invoice.fods");
    CTempFile favorites("Penwell");
    CRegistryValueSnapshot keep(HKEY_CURRENT_USER, kShellFolders, "Favorites");
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, kShellFolders, "Favorites", favorites.Folder()));
    WriteFileText(templates.Path(), kTemplate);

    CChildProcess office(BinPath("mainprog.exe"), "\"/templates:" + templates.Folder() + "\"");
    ASSERT_TRUE(office.Started());
    const HWND window =
        ui::WaitForDialog(office.Id(), [](HWND dialog) { return ui::WindowText(dialog) == "Penwell Office"; }, 20000);
    ASSERT_NE(nullptr, window);
    // packinstall finds the window by its class and title.
    EXPECT_EQ(window, FindWindowA("#32770", "Penwell Office"));
    EXPECT_EQ(std::vector<std::string>{"invoice.fods"}, Listed(window));

    // A pack installs a favourite (its folder made by the installer) and a
    // template lands in the window's folder: nothing shows before 0x600.
    ASSERT_TRUE(CreateDirectoryA(favorites.Path().c_str(), nullptr));
    WriteFileText(favorites.Path() + "\\quote.fods", kTemplate);
    WriteFileText(templates.Folder() + "\\late.fods", kTemplate);
    WriteFileText(favorites.Path() + "\\notes.txt", "not a template");
    EXPECT_EQ(std::vector<std::string>{"invoice.fods"}, Listed(window));

    SendMessageA(window, WM_USER + 0x200, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"Favorites\\quote.fods", "invoice.fods", "late.fods"}),
              Listed(window));

    // A favourite removed is gone at the next message.
    DeleteFileA((favorites.Path() + "\\quote.fods").c_str());
    SendMessageA(window, WM_USER + 0x200, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"invoice.fods", "late.fods"}), Listed(window));

    ui::Press(window, IDCANCEL);
    EXPECT_EQ(0, office.Wait(10000));
}

}  // namespace
