// apkOpenGraphicFile's dialog, driven by the robot as a user would: the
// templates, the types, the preview through a registered filter, the
// answer, and the layout when the dialog is resized.
#include <gtest/gtest.h>

#include <windows.h>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "tests/graphics/artpicker/ArtPickerLibrary.h"
#include "tests/graphics/artpicker/ComboItems.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

// Control ids in the dialogs the export opens, used here with GetDlgItem and the ui helpers.
constexpr int kNameEdit = 1152, kFileList = 1120, kFolderList = 1121, kTypes = 1136, kDrives = 1137, kHelp = 1038;
constexpr int kPreview = 400, kEnablePreview = 1000;

// A plain metafile: a red rectangle.
void WriteMetafile(const std::string& path) {
    // With a path, the recording goes straight to that file, which is complete once CloseMetaFile
    // returns.
    const HDC dc = CreateMetaFileA(path.c_str());
    // Declared before the metafile handle and so deleted after it: the brush must stay alive until
    // CloseMetaFile has ended the DC it is selected into.
    const CGdiObject brush(CreateSolidBrush(RGB(255, 0, 0)));
    SelectObject(dc, brush.Get());
    Rectangle(dc, 0, 0, 200, 100);
    const CMetafile recorded(CloseMetaFile(dc));
}

RECT ItemRect(HWND dialog, int id) {
    RECT rect{};
    // Screen coordinates, which is what the pixel reading below needs. Rectangles taken before and
    // after a resize can be compared as long as the dialog does not move.
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    return rect;
}

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// A combo box with its dropped-down list.
RECT DroppedRect(HWND dialog, int id) {
    RECT rect{};
    // Covers the closed box and its list together, so a list cut short by a resize shows up as a
    // smaller height.
    SendMessageA(GetDlgItem(dialog, id), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

SIZE WindowSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {Width(rect), Height(rect)};
}

void Resize(HWND dialog, int width, int height) {
    // SWP_NOMOVE makes the platform ignore the two zeros, so the top left corner stays put and
    // only the size changes.
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Ticks or clears "Enable Preview" as a click does.
void SetPreview(HWND dialog, bool on) {
    // Setting the check mark does not notify the dialog, so the press has to follow. The mark goes
    // first so that the dialog finds the new state when it reacts.
    SendMessageA(GetDlgItem(dialog, kEnablePreview), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    ui::PressAndWait(dialog, kEnablePreview);
}

// Clicks a file in the list (the multiple-selection list: only that one).
void SelectFile(HWND dialog, const std::string& name, bool multiple = false) {
    const int index = ui::FindListItem(dialog, kFileList, name);
    // A failed ASSERT leaves only this helper; the script that called it goes on.
    ASSERT_GE(index, 0) << name;
    if (!multiple) {
        ui::PickListItem(dialog, kFileList, index);
        return;
    }
    const HWND list = GetDlgItem(dialog, kFileList);
    // An index of -1 addresses all items, so this clears the selection before one item is chosen.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, index);
    // The caret is set apart from the selection, because the preview in a multiple-selection list
    // goes by the item that has it.
    SendMessageA(list, LB_SETCARETINDEX, index, 0);
    // A list box does not report a selection made by message, so the notification a click would
    // cause is sent by hand.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kFileList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// The colour at the centre of the preview once the screen shows the one
// expected, or what it shows after two seconds: the dialog thread's drawing
// reaches the screen a moment after it returned.
COLORREF PreviewShows(HWND dialog, COLORREF expected) {
    // Paints the preview now, even if the platform sees nothing to redraw.
    RedrawWindow(GetDlgItem(dialog, kPreview), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const RECT rect = ItemRect(dialog, kPreview);
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // The DC of the whole screen: what counts is what is visible, not what the control believes it
    // has drawn.
    const CWindowDC screen = AfxGetDC(nullptr);
    COLORREF shown = GetPixel(screen.Get(), centre.x, centre.y);
    // The difference of two unsigned tick counts stays right when the counter wraps: from
    // 0xFFFFFF00 to 0x100 it is 0x200, or 512 ms.
    for (const DWORD start = GetTickCount(); shown != expected && GetTickCount() - start < 2000;) {
        Sleep(20);
        shown = GetPixel(screen.Get(), centre.x, centre.y);
    }
    return shown;
}

constexpr COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255);

// The pixels other than white in a band across the middle of the preview
// (where a message line stands), once there are some or after two seconds.
int PreviewInk(HWND dialog) {
    // Same forced repaint as in PreviewShows, so that an old picture is not counted.
    RedrawWindow(GetDlgItem(dialog, kPreview), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const RECT rect = ItemRect(dialog, kPreview);
    const int middle = (rect.top + rect.bottom) / 2;
    const CWindowDC screen = AfxGetDC(nullptr);
    int ink = 0;
    // Ends after the first pass that finds ink. A result of 0 therefore takes the full two
    // seconds, which gives late drawing the time to appear.
    for (const DWORD start = GetTickCount(); ink == 0 && GetTickCount() - start < 2000; Sleep(20)) {
        // 17 rows around the middle. The 10 pixels left out at either side keep the control's
        // border from counting as ink.
        for (int y = middle - 8; y <= middle + 8; ++y) {
            for (int x = rect.left + 10; x < rect.right - 10; ++x) ink += GetPixel(screen.Get(), x, y) != kWhite;
        }
    }
    return ink;
}

// Waits for a condition another thread makes true; false after the timeout.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    // The condition is tested before the time, so it is asked at least once, even with a timeout
    // of 0, and once more after the last sleep.
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

// Gives each test a temporary folder with two metafiles, a text file and its own copy of the
// import filter, registered as the only one. Tests open the dialog through Open, whose script
// plays the user, and then read the filter's log to see which files were really imported.
class OpenDialogTest : public ::testing::Test {
protected:
    OpenDialogTest() {
        GetCurrentDirectoryA(MAX_PATH, savedDirectory);
        // The folder has to exist before the copy. The filter's settings and log are kept beside
        // this copy, so each test starts with its own.
        CreateDirectoryA(FilterFolder().c_str(), nullptr);
        CopyFileA(BinPath("metaimport.flt").c_str(), FilterPath().c_str(), FALSE);
        // Removes other registered filters, so that the type list holds only what is set here.
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, kFiltersKey);
        SetRegistryText(HKEY_LOCAL_MACHINE, std::string(kFiltersKey) + "\\.wmf", "Path", FilterPath());
        SetRegistryText(HKEY_LOCAL_MACHINE, std::string(kFiltersKey) + "\\.wmf", "Filter",
                        "Windows Metafile (*.wmf)|*.wmf");
        WriteMetafile(Picture("a.wmf"));
        WriteMetafile(Picture("b.wmf"));
        // Matches none of the registered patterns, so it is listed under All Files only.
        WriteFileText(Picture("notes.txt"), "not a picture");
        // The dialog starts in the current directory, so this decides which files it lists.
        SetCurrentDirectoryA(pictures.Folder().c_str());
    }
    // Leaves the temporary folder before the member that owns it is destroyed.
    ~OpenDialogTest() override { SetCurrentDirectoryA(savedDirectory); }

    std::string Picture(const std::string& name) const { return pictures.Folder() + "\\" + name; }
    std::string FilterFolder() const { return pictures.Folder() + "\\filter"; }
    std::string FilterPath() const { return FilterFolder() + "\\metaimport.flt"; }
    void SetFilter(const std::string& key, const std::string& value) const {
        const std::string ini = FilterFolder() + "\\metaimport.ini";
        WritePrivateProfileStringA("Filter", key.c_str(), value.c_str(), ini.c_str());
        // A call with null names makes the platform write out its cached copy of the file, so the
        // filter finds the new value.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
    }
    std::vector<std::string> FilterLog() const {
        std::istringstream text(ReadFileText(FilterFolder() + "\\metaimport.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            // Lines may end in CR LF and getline removes only the LF. The tests compare whole
            // lines, so the CR has to go as well.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    int Imports() const {
        const std::vector<std::string> log = FilterLog();
        // rfind from position 0 can match only at the start of a line, so this counts lines that
        // begin with "ImportGr " and skips others such as "load".
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [](const std::string& line) { return line.rfind("ImportGr ", 0) == 0; }));
    }
    // The list the wizard passes: from apkGetFilterList.
    std::string Types() const { return GetFilterList(library).list; }

    // Runs the dialog with the script answering it; the script ends it.
    int Open(const std::function<void(HWND)>& script, int multiple = 0, const char* filter = nullptr, int size = 260,
             int filterIndex = 0) {
        // Created before the call, because openGraphicFile returns only when the script has ended
        // the dialog.
        CUiRobot robot([&script](HWND dialog, const SeenDialog&) { script(dialog); });
        // Eight bytes more than the size passed on, filled with 'x' like the rest, so that writing
        // past the end can be seen. The default 260 makes a buffer of 268.
        answer.assign(static_cast<size_t>(std::max(size, 1)) + 8, 'x');
        return library.openGraphicFile(owner.Get(), "Pick a Picture", multiple, filter, filterIndex, &answer[0], size);
    }
    // Stops at the first NUL and so leaves out the 'x' filling behind the answer.
    std::string Answer() const { return answer.c_str(); }

    char savedDirectory[MAX_PATH] = {};
    // As a member it is initialised before the constructor's body, which deletes and refills the
    // key.
    CRegistrySnapshot snapshot{HKEY_LOCAL_MACHINE, kFiltersKey};
    CTempFile pictures{"a.wmf"};
    ArtPickerLibrary library;
    // The export refuses a call whose owner is not a window, so a real one is needed.
    CWindowHandle owner{CreateWindowA("STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                      nullptr)};
    std::string answer;
};

TEST_F(OpenDialogTest, CancelEmptiesTheBufferAndGivesZero) {
    // Held in a variable because Open takes a bare pointer, which must stay valid until the dialog
    // has ended.
    const std::string types = Types();
    const int result = Open(
        [](HWND dialog) {
            EXPECT_EQ(ui::WindowText(dialog), "Pick a Picture");
            ui::Press(dialog, IDCANCEL);
        },
        0, types.c_str());
    EXPECT_EQ(result, 0);
    // The buffer went in filled with 'x', so this NUL was written by the export.
    EXPECT_EQ(answer[0], '\0');
}

TEST_F(OpenDialogTest, OkGivesThePathOfTheChosenFile) {
    const std::string types = Types();
    const int result = Open(
        [](HWND dialog) {
            SelectFile(dialog, "a.wmf");
            EXPECT_EQ(ui::WindowText(GetDlgItem(dialog, kNameEdit)), "a.wmf");
            ui::Press(dialog, IDOK);
        },
        0, types.c_str());
    // The dialog may give the path in other letter case than the test wrote it.
    EXPECT_EQ(lstrcmpiA(Answer().c_str(), Picture("a.wmf").c_str()), 0) << Answer();
    // On success the result is the length of the path without its NUL.
    EXPECT_EQ(result, static_cast<int>(Answer().size()));
}

TEST_F(OpenDialogTest, TheTemplateFollowsMultipleSelection) {
    const std::string types = Types();
    for (const int multiple : {0, 1}) {
        SCOPED_TRACE(multiple);
        Open(
            [multiple](HWND dialog) {
                EXPECT_NE(GetWindowLongA(dialog, GWL_STYLE) & WS_THICKFRAME, 0) << "a sizing border";
                const LONG listStyle = GetWindowLongA(GetDlgItem(dialog, kFileList), GWL_STYLE);
                // The one difference between the two templates tested here: only multiple
                // selection has the extended-selection list.
                EXPECT_EQ((listStyle & LBS_EXTENDEDSEL) != 0, multiple != 0);
                EXPECT_EQ(ui::WindowText(GetDlgItem(dialog, kPreview)), "Sample");
                EXPECT_EQ(ui::WindowText(GetDlgItem(dialog, kEnablePreview)), "&Enable Preview");
                EXPECT_FALSE(ui::IsVisible(dialog, kHelp)) << "no help asked for";
                EXPECT_FALSE(ui::IsVisible(dialog, 1040)) << "read-only box hidden";
                ui::Press(dialog, IDCANCEL);
            },
            multiple, types.c_str());
    }
}

TEST_F(OpenDialogTest, TheTypesAreTheFilterListsDescriptions) {
    const std::string types = Types();
    // The file lists belong to the first type: under *.wmf the text file is missing, and it
    // appears where a null or empty filter falls back to All Files.
    const struct {
        const char* name;
        const char* filter;
        std::vector<std::string> types;
        std::vector<std::string> files;
    } cases[] = {
        {"the registered filters", types.c_str(),
         {"Windows Metafile (*.wmf)", "All Graphic Files", "All Files (*.*)"}, {"a.wmf", "b.wmf"}},
        {"no filter", nullptr, {"All Files (*.*)"}, {"a.wmf", "b.wmf", "notes.txt"}},
        {"an empty filter", "", {"All Files (*.*)"}, {"a.wmf", "b.wmf", "notes.txt"}},
        {"a filter without its ending", "Text|*.txt", {"Text"}, {"notes.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(
            [&c](HWND dialog) {
                EXPECT_EQ(ComboItems(dialog, kTypes), c.types);
                EXPECT_EQ(ui::ListItems(dialog, kFileList), c.files);
                ui::Press(dialog, IDCANCEL);
            },
            0, c.filter);
    }
}

TEST_F(OpenDialogTest, ThePreviewIsOffAtStart) {
    const std::string types = Types();
    Open(
        [](HWND dialog) {
            EXPECT_EQ(SendMessageA(GetDlgItem(dialog, kEnablePreview), BM_GETCHECK, 0, 0), BST_UNCHECKED);
            SelectFile(dialog, "a.wmf");
            // The file is selected by now, so a picture would show if the preview did not wait for
            // its box to be ticked.
            EXPECT_EQ(PreviewShows(dialog, kWhite), kWhite);
            ui::Press(dialog, IDCANCEL);
        },
        0, types.c_str());
    // The log confirms it: with the preview off, the filter was not even asked.
    EXPECT_EQ(Imports(), 0);
}

TEST_F(OpenDialogTest, ThePreviewShowsTheSelectedFileAndTurningItOffAndOnReloadsIt) {
    const std::string types = Types();
    Open(
        [](HWND dialog) {
            SelectFile(dialog, "a.wmf");
            // Ticking the box loads the file that is already selected, without a new selection.
            SetPreview(dialog, true);
            EXPECT_EQ(PreviewShows(dialog, kRed), kRed);
            SetPreview(dialog, false);
            EXPECT_EQ(PreviewShows(dialog, kWhite), kWhite) << "emptied";
            SetPreview(dialog, true);
            EXPECT_EQ(PreviewShows(dialog, kRed), kRed);
            SelectFile(dialog, "a.wmf");  // the same file again: not reloaded
            ui::Press(dialog, IDCANCEL);
        },
        0, types.c_str());
    const std::string imported = "ImportGr " + Picture("a.wmf");
    const std::vector<std::string> log = FilterLog();
    // One import for each time the preview was turned on. A third would mean that selecting the
    // same file again had reloaded it.
    EXPECT_EQ(std::count(log.begin(), log.end(), imported), 2) << "in " << ::testing::PrintToString(log);
    EXPECT_EQ(Imports(), 2);
}

TEST_F(OpenDialogTest, NoSelectedFileEmptiesThePreview) {
    const std::string types = Types();
    Open(
        [](HWND dialog) {
            SetPreview(dialog, true);
            SelectFile(dialog, "b.wmf");
            EXPECT_EQ(PreviewShows(dialog, kRed), kRed);
            // Index -1 takes the selection away without choosing another file.
            ui::PickListItem(dialog, kFileList, -1);
            EXPECT_EQ(PreviewShows(dialog, kWhite), kWhite);
            ui::Press(dialog, IDCANCEL);
        },
        0, types.c_str());
    // The one import is b.wmf; emptying the preview does not call the filter.
    EXPECT_EQ(Imports(), 1);
}

TEST_F(OpenDialogTest, ThePreviewFollowsTheFolderShown) {
    CreateDirectoryA(Picture("more").c_str(), nullptr);
    WriteMetafile(Picture("more\\c.wmf"));
    const std::string types = Types();
    Open(
        [](HWND dialog) {
            SetPreview(dialog, true);
            ui::TypeInto(dialog, kNameEdit, "more");
            // Waits until the dialog has dealt with the press: the list must show the new folder
            // before c.wmf can be found in it.
            ui::PressAndWait(dialog, IDOK);  // a folder's name opens it
            SelectFile(dialog, "c.wmf");
            EXPECT_EQ(PreviewShows(dialog, kRed), kRed);
            ui::Press(dialog, IDCANCEL);
        },
        0, types.c_str());
    const std::vector<std::string> log = FilterLog();
    // The logged path must contain the subfolder. A preview that still used the starting folder
    // would have asked for a c.wmf that does not exist there.
    EXPECT_NE(std::find(log.begin(), log.end(), "ImportGr " + Picture("more\\c.wmf")), log.end())
        << ::testing::PrintToString(log);
}

TEST_F(OpenDialogTest, ALoadRefusedWhileAnotherRunsIsRetried) {
    // The filter pumps messages during its conversion, as a progress box
    // does: the next selection arrives while the first file still loads.
    SetFilter("PumpMs", "1500");
    const std::string types = Types();
    // Reads the log afresh at each call, so it can be polled while the dialog is still loading.
    const auto imported = [this](const std::string& name) {
        const std::vector<std::string> log = FilterLog();
        return std::find(log.begin(), log.end(), "ImportGr " + Picture(name)) != log.end();
    };
    Open(
        [&imported](HWND dialog) {
            SetPreview(dialog, true);
            const HWND list = GetDlgItem(dialog, kFileList);
            SendMessageA(list, LB_SETCURSEL, ui::FindListItem(dialog, kFileList, "a.wmf"), 0);
            // Posted, not sent: a sent message would return only after a.wmf had finished loading,
            // and the script has to act during that load.
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kFileList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
            // Once the line for a.wmf is in the log, its import has begun and the filter is
            // pumping messages, which is the state the next selection needs.
            EXPECT_TRUE(WaitFor([&] { return imported("a.wmf"); }, 5000));
            SelectFile(dialog, "b.wmf");  // served inside the first load
            EXPECT_FALSE(imported("b.wmf")) << "refused while a.wmf loads";
            // The wait allows for the rest of the 1500 ms that a.wmf takes, then the retry.
            EXPECT_TRUE(WaitFor([&] { return imported("b.wmf"); }, 6000)) << "tried again on the timer";
            ui::Press(dialog, IDCANCEL);
        },
        0, types.c_str());
    // One import for each file: the refused attempt did not reach the filter and so left no line.
    EXPECT_EQ(Imports(), 2);
}

TEST_F(OpenDialogTest, NoFilterIsLoadedAfterTheCall) {
    const std::string types = Types();
    Open(
        [](HWND dialog) {
            SetPreview(dialog, true);
            SelectFile(dialog, "a.wmf");
            ui::Press(dialog, IDOK);
        },
        0, types.c_str());
    // Looked up by full path, so this is the copy the test registered. Null means it is no longer
    // loaded in the process.
    EXPECT_EQ(GetModuleHandleA(FilterPath().c_str()), nullptr);
    const std::vector<std::string> log = FilterLog();
    ASSERT_FALSE(log.empty());
    // With "load" first and "unload" last, what the filter did lies between the two.
    EXPECT_EQ(log.front(), "load");
    EXPECT_EQ(log.back(), "unload");
}

TEST_F(OpenDialogTest, APathLongerThanTheBufferIsCut) {
    const std::string types = Types();
    const int result = Open(
        [](HWND dialog) {
            SelectFile(dialog, "b.wmf");
            ui::Press(dialog, IDOK);
        },
        0, types.c_str(), 11);
    // A size of 11 holds 10 characters and the NUL, and the result counts the characters written,
    // not the length of the full path.
    EXPECT_EQ(result, 10);
    EXPECT_EQ(lstrcmpiA(Answer().c_str(), Picture("b.wmf").substr(0, 10).c_str()), 0) << Answer();
    // Open made 11 + 8 = 19 bytes, so the 8 behind the size must still be 'x'.
    EXPECT_EQ(answer.substr(11), std::string(8, 'x')) << "nothing written past the buffer";
}

TEST_F(OpenDialogTest, MultipleSelectionGivesThePlatformsPathName) {
    // Under this Wine the old-style dialog gives the first name's full path
    // and the other names after a space each.
    const std::string types = Types();
    const int result = Open(
        [](HWND dialog) {
            SelectFile(dialog, "b.wmf", true);
            EXPECT_EQ(ui::WindowText(GetDlgItem(dialog, kNameEdit)), "b.wmf");
            // Replaces the name the selection put there, so the answer depends on the typed names
            // and not on the list.
            ui::TypeInto(dialog, kNameEdit, "a.wmf b.wmf");
            ui::Press(dialog, IDOK);
        },
        1, types.c_str());
    EXPECT_EQ(lstrcmpiA(Answer().c_str(), (Picture("a.wmf") + " b.wmf").c_str()), 0) << Answer();
    EXPECT_EQ(result, static_cast<int>(Answer().size()));
}

TEST_F(OpenDialogTest, ThePreviewInMultipleSelectionShowsTheItemWithTheCaret) {
    const std::string types = Types();
    Open(
        [](HWND dialog) {
            SetPreview(dialog, true);
            SelectFile(dialog, "b.wmf", true);
            EXPECT_EQ(PreviewShows(dialog, kRed), kRed);
            // The caret moved to an item that is not selected: nothing.
            const HWND list = GetDlgItem(dialog, kFileList);
            // b.wmf stays selected while the caret goes to a.wmf, so selection and caret now
            // disagree.
            SendMessageA(list, LB_SETCARETINDEX, ui::FindListItem(dialog, kFileList, "a.wmf"), 0);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kFileList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
            EXPECT_EQ(PreviewShows(dialog, kWhite), kWhite);
            ui::Press(dialog, IDCANCEL);
        },
        1, types.c_str());
    const std::vector<std::string> log = FilterLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "ImportGr " + Picture("b.wmf")), log.end());
    // a.wmf had the caret but was not selected, so it must not have been imported.
    EXPECT_EQ(Imports(), 1);
}

TEST_F(OpenDialogTest, GrowingTheDialogWidensEachListColumnByATenth) {
    const std::string types = Types();
    Open(
        [](HWND dialog) {
            const SIZE size = WindowSize(dialog);
            const RECT files = ItemRect(dialog, kFileList), folders = ItemRect(dialog, kFolderList);
            const RECT preview = ItemRect(dialog, kPreview), types = ItemRect(dialog, kTypes);
            const RECT ok = ItemRect(dialog, IDOK), cancel = ItemRect(dialog, IDCANCEL);
            const RECT typesDropped = DroppedRect(dialog, kTypes), drivesDropped = DroppedRect(dialog, kDrives);
            // The 100 extra pixels are shared out as 10 for the files, 10 for the folders and 80
            // for the preview; the 40 in height go to all three in full.
            Resize(dialog, size.cx + 100, size.cy + 40);
            const RECT files2 = ItemRect(dialog, kFileList), folders2 = ItemRect(dialog, kFolderList);
            const RECT preview2 = ItemRect(dialog, kPreview), types2 = ItemRect(dialog, kTypes);
            const RECT ok2 = ItemRect(dialog, IDOK), cancel2 = ItemRect(dialog, IDCANCEL);
            EXPECT_EQ(Width(files2) - Width(files), 10);
            EXPECT_EQ(Width(folders2) - Width(folders), 10);
            EXPECT_EQ(Width(preview2) - Width(preview), 80);
            // The folder list has to move right by the 10 pixels the file list gains, or the gap
            // would close.
            EXPECT_EQ(folders2.left - files2.right, folders.left - files.right) << "the gap kept";
            EXPECT_EQ(Height(files2) - Height(files), 40);
            EXPECT_EQ(Height(folders2) - Height(folders), 40);
            EXPECT_EQ(Height(preview2) - Height(preview), 40);
            EXPECT_EQ(Width(types2) - Width(types), 10);
            // The combo boxes stand below the lists, so they move down by the added height and do
            // not grow.
            EXPECT_EQ(types2.top - types.top, 40);
            EXPECT_EQ(ok2.top - ok.top, 40);
            // Left edge plus right edge is twice the centre of the pair. A growth of 100 in the
            // sum means the centre moved by 50, half of the added width.
            EXPECT_EQ((ok2.left + cancel2.right) - (ok.left + cancel.right), 100) << "the pair stays centred";
            EXPECT_EQ(cancel2.left - ok2.right, cancel.left - ok.right);
            // Moving a combo box with only its closed height would shorten its list, so the
            // dropped height must be as before.
            EXPECT_EQ(Height(DroppedRect(dialog, kTypes)), Height(typesDropped)) << "moved with its list";
            EXPECT_EQ(Height(DroppedRect(dialog, kDrives)), Height(drivesDropped)) << "moved with its list";
            ui::Press(dialog, IDCANCEL);
        },
        0, types.c_str());
}

TEST_F(OpenDialogTest, TheDialogStartsWiderAndKeepsItsFirstSizeAsTheSmallest) {
    const std::string types = Types();
    Open(
        [](HWND dialog) {
            const SIZE started = WindowSize(dialog);
            MINMAXINFO info{};
            // Asks the dialog for its limits directly, as the platform does when a window is being
            // sized.
            SendMessageA(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            const SIZE smallest{info.ptMinTrackSize.x, info.ptMinTrackSize.y};
            // The added 0.5 rounds to the nearest pixel: a smallest width of 406 gives 60.9, so 61
            // more, and a start at 467.
            EXPECT_EQ(started.cx, smallest.cx + static_cast<int>(smallest.cx * 0.15 + 0.5)) << "widened by 15 %";
            EXPECT_EQ(started.cy, smallest.cy);
            // Far below the limit in both directions, so the dialog has to hold its smallest size
            // against the request.
            Resize(dialog, 100, 80);
            const SIZE shrunk = WindowSize(dialog);
            EXPECT_EQ(shrunk.cx, smallest.cx);
            EXPECT_EQ(shrunk.cy, smallest.cy);
            ui::Press(dialog, IDCANCEL);
        },
        0, types.c_str());
}

TEST_F(OpenDialogTest, ThePlatformStillDrawsItsOwnerDrawnLists) {
    // The hook hands WM_DRAWITEM on only for the preview: the folder list's
    // first entry ("[..]") shows its icon and text.
    const std::string types = Types();
    Open(
        [](HWND dialog) {
            const HWND folders = GetDlgItem(dialog, kFolderList);
            RedrawWindow(folders, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            RECT item{};
            SendMessageA(folders, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
            // The item's rectangle is relative to the list, while the pixels are read from the
            // screen. The 2 converts both corners.
            MapWindowPoints(folders, nullptr, reinterpret_cast<POINT*>(&item), 2);
            const CWindowDC screen = AfxGetDC(nullptr);
            int drawn = 0;
            for (const DWORD start = GetTickCount(); drawn <= 20 && GetTickCount() - start < 2000; Sleep(20)) {
                // Counted anew in each pass, so a few stray pixels cannot add up to the limit over
                // many passes.
                drawn = 0;
                for (int y = item.top; y < item.bottom; ++y) {
                    for (int x = item.left; x < item.right; ++x) drawn += GetPixel(screen.Get(), x, y) != kWhite;
                }
            }
            EXPECT_GT(drawn, 20);
            ui::Press(dialog, IDCANCEL);
        },
        0, types.c_str());
}

TEST_F(OpenDialogTest, TheFilterIndexChoosesTheTypeShown) {
    const std::string types = Types();
    // The index passed in counts from 1, with 0 also meaning the first type, while the combo box
    // counts from 0: index 3 shows entry 2. Without a filter there is only one type, so index 3
    // cannot be used.
    const struct {
        const char* name;
        const char* filter;
        int index;
        int shown;
    } cases[] = {
        {"index 0: the first", types.c_str(), 0, 0},
        {"index 1: the first", types.c_str(), 1, 0},
        {"index 3: All Files", types.c_str(), 3, 2},
        {"no filter: index 0 whatever was asked", nullptr, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(
            [&c](HWND dialog) {
                EXPECT_EQ(SendMessageA(GetDlgItem(dialog, kTypes), CB_GETCURSEL, 0, 0), c.shown);
                ui::Press(dialog, IDCANCEL);
            },
            0, c.filter, 260, c.index);
    }
}

TEST_F(OpenDialogTest, AFolderLongerThanItsBufferEmptiesThePreview) {
    // The folder's name takes 256 characters: more than the 255 its buffer
    // holds. One of 140 shows the preview's message for a path too long.
    const struct {
        const char* name;
        size_t folderLength;
        bool message;
    } cases[] = {{"a folder of 140 characters", 140, true}, {"a folder of 256 characters", 256, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Padded in two levels to an exact length: with an outer path of 130 characters, a
        // separator and 9 times 'y' give 140.
        const std::string outer = pictures.Folder() + "\\" + std::string(100, 'x');
        // Not asserted, because in the second pass the outer folder already exists.
        CreateDirectoryA(outer.c_str(), nullptr);
        const std::string folder = outer + "\\" + std::string(c.folderLength - outer.size() - 1, 'y');
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        // Makes the dialog start in the long folder, and lets the file be written by its short
        // name.
        ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
        WriteMetafile("a.wmf");  // relative: the whole path is longer than MAX_PATH
        const std::string types = Types();
        Open(
            [&c](HWND dialog) {
                SetPreview(dialog, true);
                SelectFile(dialog, "a.wmf");
                // With "\a.wmf" the first path has 146 characters and brings up the message. In
                // the second case the folder itself does not fit, so there is no path to speak of
                // and the preview stays white.
                if (c.message)
                    EXPECT_GT(PreviewInk(dialog), 0);
                else
                    EXPECT_EQ(PreviewInk(dialog), 0);
                ui::Press(dialog, IDCANCEL);
            },
            0, types.c_str());
        // The order matters: the file is deleted by its relative name while its folder is still
        // current, and the folder can be removed only when it is empty and no longer current.
        DeleteFileA("a.wmf");
        SetCurrentDirectoryA(pictures.Folder().c_str());
        RemoveDirectoryA(folder.c_str());
    }
    // Neither path gets as far as the filter.
    EXPECT_EQ(Imports(), 0);
}

}  // namespace
