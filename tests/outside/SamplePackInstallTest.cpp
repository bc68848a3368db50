// The build's sample pack installed by packinstall into an installation,
// the main program's window open: its templates land in the favourites and
// the pack's fixed templates, the window lists them, and a second install
// asks only once a template was changed.
#include <gtest/gtest.h>
#include "framework/Handle.h"
#include "outside/mainprog/OfficeIds.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const char kProductKey[] = "Software\\Tallmark Software\\Penwell\\4.0";
const char kDone[] = "The sample pack is installed: Quote and Timesheet are among your favourite templates.";

std::string SamplePack() {
    const std::string maker = BinPath("packmake.exe");
    return maker.substr(0, maker.find_last_of('\\')) + "\\..\\samples\\sample-pack.exe";
}

std::string SampleFile(const std::string& name) {
    return std::string(PENWELL_SOURCE_DIR) + "\\samples\\pack\\" + name;
}

std::vector<std::string> Listed(HWND window) { return ui::ListItems(window, IDC_TEMPLATES); }

// One packinstall run on the sample pack; each box's text, the questions
// answered with the given button.
std::vector<std::string> Install(int questionAnswer) {
    CChildProcess installer(BinPath("packinstall.exe"), "\"" + SamplePack() + "\"");
    EXPECT_TRUE(installer.Started());
    CUiRobot robot(
        [questionAnswer](HWND box, const SeenDialog&) {
            ui::Press(box, GetDlgItem(box, IDYES) ? questionAnswer : IDOK);
        },
        installer.Id());
    installer.Wait(60000);
    std::vector<std::string> texts;
    for (const SeenDialog& box : robot.Seen()) texts.push_back(box.ItemText(ui::kMessageBoxTextId));
    return texts;
}

void MakeNewer(const std::string& path) {
    const CFileHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER later{{now.dwLowDateTime, now.dwHighDateTime}};
    later.QuadPart += 3600ULL * 10000000ULL;
    const FILETIME time{later.LowPart, later.HighPart};
    SetFileTime(file.Get(), nullptr, nullptr, &time);
}

TEST(SamplePack, InstallsItsTemplatesWhereTheMainProgramListsThem) {
    ASSERT_TRUE(FileExists(SamplePack()));
    CTempFile install("Penwell 4.0");
    CTempFile favorites("Penwell");
    CTempFile templates("none.fods");
    const CRegistrySnapshot product(HKEY_LOCAL_MACHINE, "Software\\Tallmark Software");
    const CRegistryValueSnapshot favoritesValue(HKEY_CURRENT_USER, kShellFolders, "Favorites");
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kProductKey, "InstallDir", install.Folder()));
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, kShellFolders, "Favorites", favorites.Folder()));
    // The installation's pack folder; the installer makes the two below it.
    ASSERT_TRUE(CreateDirectoryA(install.Path().c_str(), nullptr));

    CChildProcess office(BinPath("mainprog.exe"), "\"/templates:" + templates.Folder() + "\"");
    ASSERT_TRUE(office.Started());
    const HWND window =
        ui::WaitForDialog(office.Id(), [](HWND dialog) { return ui::WindowText(dialog) == "Penwell Office"; }, 20000);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(Listed(window).empty());

    EXPECT_EQ(std::vector<std::string>{kDone}, Install(IDNO));
    const std::string favorite = favorites.Path() + "\\quote.fods";
    for (const char* name : {"quote.fods", "timesheet.fods"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadFileText(SampleFile(name)), ReadFileText(favorites.Path() + "\\" + name));
        EXPECT_EQ(ReadFileText(SampleFile(name)), ReadFileText(install.Path() + "\\Fixed\\Template\\" + name));
    }
    EXPECT_EQ(ReadFileText(SampleFile("readme.txt")), ReadFileText(install.Folder() + "\\Sample Pack\\readme.txt"));
    // Told by the installer, the window lists the new favourites.
    EXPECT_EQ((std::vector<std::string>{"Favorites\\quote.fods", "Favorites\\timesheet.fods"}), Listed(window));

    // The same pack again: the files are equal in age, nothing is asked.
    EXPECT_EQ(std::vector<std::string>{kDone}, Install(IDNO));

    // A favourite changed since: the installer asks, and Yes keeps it.
    WriteFileText(favorite, "<office:document>changed</office:document>");
    MakeNewer(favorite);
    const std::vector<std::string> texts = Install(IDYES);
    ASSERT_EQ(2u, texts.size());
    EXPECT_NE(std::string::npos, texts[0].find("quote.fods' is newer than the file '")) << texts[0];
    EXPECT_NE(std::string::npos, texts[0].find("Do you want to keep your old file?")) << texts[0];
    EXPECT_EQ(kDone, texts[1]);
    EXPECT_EQ("<office:document>changed</office:document>", ReadFileText(favorite));

    ui::Press(window, IDCANCEL);
    EXPECT_EQ(0, office.Wait(10000));
}

}  // namespace
