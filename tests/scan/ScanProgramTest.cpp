// imagegrab started by hand: registration, its resources, its main window
// and the window's "&Scan".
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <string>
#include "framework/CommandIds.h"
#include "framework/Handle.h"
#include "scan/resource.h"
#include "tests/scan/ScanTestSupport.h"
#include "tests/support/Process.h"
#include "tests/support/UiRobot.h"

namespace {

// The main window's scan command saves here without asking for a name. The tests below compare
// this text with the journal and the message, so its spelling and case matter.
const char kFixedSavePath[] = "c:\\win95\\desktop\\save.bmp";

// Follows the registration both ways, from the program id to the class id and back, so that a
// half-written pair is noticed.
void ExpectRegistered() {
    const std::string clsid = std::string("CLSID\\") + kImagegrab.clsid;
    EXPECT_EQ(kImagegrab.clsid, ClassesText(std::string(kImagegrab.progId) + "\\CLSID"));
    EXPECT_EQ(kImagegrab.progId, ClassesText(clsid + "\\ProgID"));
    // The path must be in quotes, so that a folder with spaces in its name is still taken as one
    // path.
    EXPECT_EQ("\"" + BinPath(kImagegrab.exe) + "\"", ClassesText(clsid + "\\LocalServer32"));
    EXPECT_EQ(kImagegrab.documentClsid, ClassesText(std::string(kImagegrab.documentProgId) + "\\CLSID"));
    // For the document class it is enough that the command names the program. Its exact form is
    // left open.
    EXPECT_NE(std::string::npos,
              ClassesText(std::string("CLSID\\") + kImagegrab.documentClsid + "\\LocalServer32").find(kImagegrab.exe));
}

// Asks for the keys themselves and not their values, so a key left behind empty counts as a
// failure.
void ExpectUnregistered() {
    EXPECT_FALSE(ClassesKeyExists(kImagegrab.progId));
    EXPECT_FALSE(ClassesKeyExists(std::string("CLSID\\") + kImagegrab.clsid));
    EXPECT_FALSE(ClassesKeyExists(kImagegrab.documentProgId));
    EXPECT_FALSE(ClassesKeyExists(std::string("CLSID\\") + kImagegrab.documentClsid));
}

TEST(ImagegrabProgram, RegServerRegistersAndUnregServerRemoves) {
    // Made before the first run, because both runs change the machine's class keys and a failed
    // check must not leave them changed.
    CDriverKeysGuard keys(kImagegrab);
    EXPECT_EQ(0, RunProgram(BinPath(kImagegrab.exe), "/RegServer", 20000));
    ExpectRegistered();
    EXPECT_EQ(0, RunProgram(BinPath(kImagegrab.exe), "/UnregServer", 20000));
    ExpectUnregistered();
}

TEST(ImagegrabProgram, ResourcesHoldTheMenusStringsAndDialogs) {
    // Loaded as data, the program's resources can be read without any of its code running.
    const CModule program(LoadLibraryExA(BinPath(kImagegrab.exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(program);
    const auto text = [&](UINT id) {
        // Zeroed, so a string id that is not in the table gives an empty text and fails the
        // comparison below.
        char buffer[512] = {};
        LoadStringA(program.Get(), id, buffer, sizeof buffer);
        return std::string(buffer);
    };
    const HMENU menu = LoadMenuA(program.Get(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, menu);
    // The outline gives the caption of a menu, a colon and its items, with a bar between menus.
    // "&Scan:" has nothing after the colon because no submenu belongs to it.
    EXPECT_EQ("&File: &New &Open... &Save Save &As... E&xit|&Edit: &Undo Cu&t &Copy &Paste|&Help: &About "
              "Imagegrab...|&Scan:",
              MenuOutline(menu));
    // "&Scan" is a command of the menu bar itself.
    EXPECT_EQ(nullptr, GetSubMenu(menu, 3));
    // Positions count from 0, so 3 is the fourth entry. For an entry that opens a submenu
    // GetMenuItemID would return -1.
    EXPECT_EQ(static_cast<UINT>(ID_SCAN), GetMenuItemID(menu, 3));
    // The check above follows the constant wherever it goes. This one fixes its number.
    EXPECT_EQ(32771, ID_SCAN);
    // A menu loaded by hand belongs to no window, so it is not freed with one.
    DestroyMenu(menu);
    const struct {
        UINT id;
        const char* text;
    } strings[] = {
        {100, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {128, "Imagegrab\n\nImagegrab\n\n\nImagegrab.Document\nImagegrab Document"},
        {6200, "256 Colors (8-bit)"},
        {6201, "16.6 Million Colors (24-bit)"},
        {6202, "Please enter a file name for the bitmap that you will be acquiring."},
    };
    for (const auto& s : strings) EXPECT_EQ(s.text, text(s.id)) << s.id;
    EXPECT_NE(nullptr, FindResourceA(program.Get(), MAKEINTRESOURCEA(130), RT_DIALOG));
    EXPECT_NE(nullptr, FindResourceA(program.Get(), MAKEINTRESOURCEA(IDD_ABOUTBOX), RT_DIALOG));
}

// The program started by hand, its main window up; the class keys put back
// and the program ended at the end.
class ImagegrabByHand : public ::testing::Test {
protected:
    // The keys are guarded before the program starts, because starting it already registers it.
    // This rests on the order of the members below.
    ImagegrabByHand() : m_keys(kImagegrab), m_program(BinPath(kImagegrab.exe), "") {
        m_frame = WaitForMainWindow(m_program.Id(), 20000);
    }
    ~ImagegrabByHand() override {
        // Skipped when the test has closed the window itself or when none appeared. The members go
        // after this body, the program first and then the guard that puts the keys back.
        if (m_frame) PostMessageA(m_frame, WM_CLOSE, 0, 0);
        m_program.Wait(10000);
    }

    // Sends the main window's "&Scan" and answers what it shows with OK.
    std::vector<SeenDialog> Scan() {
        // The robot has to be at work before the command is sent: SendMessageA returns when the
        // command is done, and a message box nobody answers would hold it up for good.
        CUiRobot robot(CUiRobot::PressOk, m_program.Id());
        SendMessageA(m_frame, WM_COMMAND, ID_SCAN, 0);
        Sleep(300);
        return robot.Seen();
    }

    // Must stay ahead of m_program, since members are made in this order and destroyed in the
    // reverse one.
    CDriverKeysGuard m_keys;
    CChildProcess m_program;
    HWND m_frame = nullptr;
};

TEST_F(ImagegrabByHand, RegistersShowsItsWindowAndEndsWhenItCloses) {
    ASSERT_NE(nullptr, m_frame);
    EXPECT_EQ(kImagegrab.frameTitle, ui::WindowText(m_frame));
    EXPECT_NE(nullptr, GetMenu(m_frame));
    // No switch was given on the command line, so a plain start has to write the same keys as
    // /RegServer.
    ExpectRegistered();
    PostMessageA(m_frame, WM_CLOSE, 0, 0);
    // Cleared so that the destructor does not post to a window that is closing or gone.
    m_frame = nullptr;
    EXPECT_EQ(0, m_program.Wait(10000));
}

TEST_F(ImagegrabByHand, HelpAboutShowsTheAboutBox) {
    ASSERT_NE(nullptr, m_frame);
    std::vector<SeenDialog> seen;
    {
        CUiRobot robot(CUiRobot::PressOk, m_program.Id());
        // Posted and not sent, so this thread is free to watch for the box while it is open.
        PostMessageA(m_frame, WM_COMMAND, ID_APP_ABOUT, 0);
        // At most 250 waits of 20 ms, about 5 seconds, ending as soon as a dialog has been seen.
        for (int i = 0; i < 250 && robot.Seen().empty(); ++i) Sleep(20);
        seen = robot.Seen();
    }
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("About Imagegrab", seen[0].caption);
    // -1 is the id that static texts in a dialog usually share.
    EXPECT_EQ("Imagegrab Version 1.0", seen[0].ItemText(-1));
}

// The fixed path's folder made for the test and removed after it.
class CFixedSaveFolder {
public:
    CFixedSaveFolder() {
        // CreateDirectoryA fails for a folder that already exists, so the flag is true only for
        // one made here, and the destructor leaves the others alone.
        m_madeTop = CreateDirectoryA("c:\\win95", nullptr) != FALSE;
        m_madeDesktop = CreateDirectoryA("c:\\win95\\desktop", nullptr) != FALSE;
        DeleteFileA(kFixedSavePath);
    }
    ~CFixedSaveFolder() {
        // From the inside out, because RemoveDirectoryA takes only empty folders: the file, then
        // "desktop", then "win95".
        DeleteFileA(kFixedSavePath);
        if (m_madeDesktop) RemoveDirectoryA("c:\\win95\\desktop");
        if (m_madeTop) RemoveDirectoryA("c:\\win95");
    }

private:
    bool m_madeTop;
    bool m_madeDesktop;
};

TEST_F(ImagegrabByHand, ScanCommandSavesAnEightBitBitmapAtTheFixedPath) {
    ASSERT_NE(nullptr, m_frame);
    CImagingControl control("Kind=testcard");
    ASSERT_TRUE(control.Ok());
    CFixedSaveFolder folder;
    // A scan that succeeds shows no dialog of any kind, so the robot has nothing to report.
    EXPECT_TRUE(Scan().empty());
    BitmapFile bitmap;
    std::string error;
    ASSERT_TRUE(ReadBitmapFile(kFixedSavePath, bitmap, error)) << error;
    EXPECT_EQ(8, bitmap.bitsPerPixel);
    const std::vector<std::string> calls = control.Calls();
    // Two calls against the dialog's five: the command acquires and saves without reading or
    // setting property 20.
    ASSERT_EQ(2u, calls.size()) << ::testing::PrintToString(calls);
    EXPECT_EQ(0u, calls[0].rfind("call 169 ", 0)) << calls[0];
    EXPECT_EQ(std::string("call 178 ") + kFixedSavePath + " 6 8 1 0 -> 0", calls[1]);
    // The control was made visible in the main window, then destroyed.
    const std::vector<std::string> journal = control.Journal();
    EXPECT_NE(journal.end(), std::find(journal.begin(), journal.end(), "destroy"));
    PostMessageA(m_frame, WM_CLOSE, 0, 0);
    m_frame = nullptr;
    EXPECT_EQ(0, m_program.Wait(10000));
}

TEST_F(ImagegrabByHand, ScanCommandThatCannotSaveNamesTheFile) {
    ASSERT_NE(nullptr, m_frame);
    // The prefix has no c:\\win95 folder for the fixed path.
    ASSERT_FALSE(FileExists("c:\\win95\\desktop"));
    CImagingControl control("Kind=testcard");
    ASSERT_TRUE(control.Ok());
    const std::vector<SeenDialog> seen = Scan();
    // Exactly one message, which also makes seen[0] below valid.
    ASSERT_EQ(1u, seen.size());
    EXPECT_NE(std::string::npos, seen[0].ItemText(ui::kMessageBoxTextId).find(kFixedSavePath))
        << seen[0].ItemText(ui::kMessageBoxTextId);
    PostMessageA(m_frame, WM_CLOSE, 0, 0);
    m_frame = nullptr;
    EXPECT_EQ(0, m_program.Wait(10000));
}

TEST_F(ImagegrabByHand, ScanCommandWithoutASourceSavesNothing) {
    ASSERT_NE(nullptr, m_frame);
    CImagingControl control("Kind=none");
    ASSERT_TRUE(control.Ok());
    // The folder exists here, so a bitmap that is not there follows from the failed scan and not
    // from a path that cannot be written.
    CFixedSaveFolder folder;
    const std::vector<SeenDialog> seen = Scan();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(kDeviceNotReady, seen[0].ItemText(ui::kMessageBoxTextId));
    EXPECT_FALSE(FileExists(kFixedSavePath));
    const std::vector<std::string> calls = control.Calls();
    // The save is not attempted once acquiring has failed, so the journal ends after one call.
    ASSERT_EQ(1u, calls.size()) << ::testing::PrintToString(calls);
    EXPECT_EQ(0u, calls[0].rfind("call 169 ", 0)) << calls[0];
    PostMessageA(m_frame, WM_CLOSE, 0, 0);
    m_frame = nullptr;
    EXPECT_EQ(0, m_program.Wait(10000));
}

TEST_F(ImagegrabByHand, ScanCommandWithoutTheControlSaysItCouldNotBeMade) {
    ASSERT_NE(nullptr, m_frame);
    CImagingControlAbsent absent;
    const std::vector<SeenDialog> seen = Scan();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(kControlFailed, seen[0].ItemText(ui::kMessageBoxTextId));
    // The program has to outlast the error: its window still closes in the normal way and the exit
    // code is 0.
    PostMessageA(m_frame, WM_CLOSE, 0, 0);
    m_frame = nullptr;
    EXPECT_EQ(0, m_program.Wait(10000));
}

}  // namespace
