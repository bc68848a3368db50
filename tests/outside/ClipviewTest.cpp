/*
 * Runs the ClipartGallery function of clipview.dll against a temporary clip-art folder and checks
 * what its dialog shows and what it writes to the caller's buffer. The fixture builds the folder,
 * points the registry at it and loads the library; these steps must be done before a test calls
 * the gallery. Since the dialog is modal, a robot is set up before the call and answers the dialog
 * while the call is still waiting. The return value, the buffer with its trailing sentinels and
 * the dialogs seen are then compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "framework/Handle.h"
#include "outside/clipview/GalleryIds.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

using GalleryFn = int(WINAPI*)(HWND, char*, int);

// The company key is the one the snapshot covers. The gallery's key and the import filter's key
// both lie below it.
const char kCompany[] = "Software\\Tallmark Software";
const char kGalleryKey[] = "Software\\Tallmark Software\\Clipart Gallery";
// A character that is not the terminator, so both a stray text byte and a stray zero past the end
// are noticed.
constexpr char kSentinel = '#';

// The gallery over a clip-art folder of its own: two metafiles and a bitmap
// at the top, one metafile in a subfolder, a text file that is no picture.
class ClipviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateDirectoryA((clipart + "\\Template").c_str(), nullptr));
        // A subfolder without pictures, which must add nothing to the list.
        ASSERT_TRUE(CreateDirectoryA((clipart + "\\Template\\Empty").c_str(), nullptr));
        for (const char* name : {"house.wmf", "sun.wmf"})
            ASSERT_TRUE(CopyFileA(BinPath(name).c_str(), (clipart + "\\" + name).c_str(), FALSE)) << name;
        ASSERT_TRUE(CopyFileA(BinPath("star.wmf").c_str(), (clipart + "\\Template\\star.wmf").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA(PENWELL_SOURCE_DIR "\\samples\\logo.bmp", (clipart + "\\logo.bmp").c_str(), FALSE));
        // Must not be listed, since the gallery offers pictures only.
        WriteFileText(clipart + "\\notes.txt", "not a picture");
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kGalleryKey, "ClipartDir", clipart));
        // The preview reads metafiles through their import filter.
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, std::string(kCompany) + "\\Graphic Import Filters\\.wmf",
                                    "Path", BinPath("metaimport.flt")));
        library = AfxLoadModule(BinPath("clipview.dll"));
        ASSERT_TRUE(library);
        gallery = AfxGetProc<GalleryFn>(library.Get(), "ClipartGallery");
        ASSERT_NE(gallery, nullptr);
    }

    // The gallery called with a buffer of this size (sentinels after it); the
    // robot is gone on return, so what its answer saw is safe to read.
    int Run(int size, CUiRobot::Answer answer) {
        // Eight more bytes than the gallery is told about, so that writing past the given size is
        // caught instead of damaging memory.
        buffer.assign(static_cast<size_t>(size) + 8, kSentinel);
        // Must exist before the call: the gallery does not return until something has closed its
        // dialog.
        CUiRobot robot(std::move(answer));
        const int result = gallery(owner.Get(), buffer.data(), size);
        seen = robot.Seen();
        return result;
    }

    // Reads up to the first zero, so the gallery must have terminated what it wrote.
    std::string Text() const { return std::string(buffer.data()); }

    // Bytes past the given size are untouched.
    bool PastSizeUntouched(int size) const {
        for (size_t i = static_cast<size_t>(size); i < buffer.size(); ++i) {
            if (buffer[i] != kSentinel) return false;
        }
        return true;
    }

    // For use inside an answer, while the dialog is open. The item is found by its text, so the
    // tests do not depend on its position.
    static void Choose(HWND dialog, const std::string& item) {
        ui::PickListItem(dialog, IDC_GALLERY_LIST, ui::FindListItem(dialog, IDC_GALLERY_LIST, item));
        ui::Press(dialog, IDOK);
    }

    // Declared first, so it is taken before SetUp changes the registry and destroyed after all the
    // other members.
    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, kCompany};
    CTempFile folder{"Clipart"};
    // Initialised from folder, which must therefore stay declared above it.
    const std::string clipart = [this] {
        CreateDirectoryA(folder.c_str(), nullptr);
        return folder.Path();
    }();
    const CWindowHandle owner{CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)};
    CModule library;
    // Points into library and is valid only while that module stays loaded.
    GalleryFn gallery = nullptr;
    std::vector<char> buffer;
    std::vector<SeenDialog> seen;
};

TEST_F(ClipviewTest, ListsThePicturesOfTheFolderAndItsSubfolders) {
    std::vector<std::string> items;
    HWND dialogOwner = nullptr;
    // Starts as the opposite of what is expected, so the test fails if the answer never runs.
    BOOL ownerEnabled = TRUE;
    EXPECT_EQ(Run(MAX_PATH, [&](HWND dialog, const SeenDialog&) {
                  items = ui::ListItems(dialog, IDC_GALLERY_LIST);
                  dialogOwner = GetWindow(dialog, GW_OWNER);
                  ownerEnabled = IsWindowEnabled(owner.Get());
                  ui::Press(dialog, IDCANCEL);
              }),
              0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Clip Art Gallery");
    EXPECT_EQ(seen[0].className, "#32770");
    // The order is checked as well. Pictures in the folder appear by name alone, those in a
    // subfolder with their path relative to the clip-art folder.
    EXPECT_EQ(items, (std::vector<std::string>{"house.wmf", "logo.bmp", "sun.wmf", "Template\\star.wmf"}));
    EXPECT_EQ(dialogOwner, owner.Get());
    EXPECT_FALSE(ownerEnabled) << "modal to its owner";
}

TEST_F(ClipviewTest, OkWritesTheChosenPicturesFullPath) {
    const struct {
        const char* item;
    } cases[] = {{"sun.wmf"}, {"logo.bmp"}, {"Template\\star.wmf"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Run(MAX_PATH, [&](HWND dialog, const SeenDialog&) { Choose(dialog, c.item); }), 1) << c.item;
        EXPECT_EQ(Text(), clipart + "\\" + c.item);
        EXPECT_TRUE(PastSizeUntouched(MAX_PATH)) << c.item;
    }
}

TEST_F(ClipviewTest, DoubleClickChoosesToo) {
    EXPECT_EQ(Run(MAX_PATH,
                  [](HWND dialog, const SeenDialog&) {
                      const HWND list = GetDlgItem(dialog, IDC_GALLERY_LIST);
                      // Setting the selection by message sends the dialog no notification, so the
                      // double-click has to be reported separately. It is posted so that this
                      // answer can finish before the dialog closes. Index 0 is house.wmf.
                      SendMessageA(list, LB_SETCURSEL, 0, 0);
                      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_GALLERY_LIST, LBN_DBLCLK),
                                   reinterpret_cast<LPARAM>(list));
                  }),
              1);
    EXPECT_EQ(Text(), clipart + "\\house.wmf");
}

TEST_F(ClipviewTest, CancelWritesAnEmptyText) {
    EXPECT_EQ(Run(MAX_PATH,
                  [](HWND dialog, const SeenDialog&) {
                      // A picture is selected first, so the empty result shows that Cancel
                      // discards the choice.
                      ui::PickListItem(dialog, IDC_GALLERY_LIST, 1);
                      ui::Press(dialog, IDCANCEL);
                  }),
              0);
    EXPECT_EQ(Text(), "");
    // Stricter than the buffer's real size: only the terminator in the first byte may have been
    // written.
    EXPECT_TRUE(PastSizeUntouched(1));
}

TEST_F(ClipviewTest, OkWaitsForAChoice) {
    // Both start as the opposite of what is expected, so neither check can pass without the answer
    // having run.
    bool enabled = true, shownAfterOk = false;
    EXPECT_EQ(Run(MAX_PATH,
                  [&](HWND dialog, const SeenDialog&) {
                      enabled = ui::IsEnabled(dialog, IDOK);
                      ui::PressAndWait(dialog, IDOK);
                      shownAfterOk = IsWindowVisible(dialog) != FALSE;
                      ui::Press(dialog, IDCANCEL);
                  }),
              0);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(shownAfterOk);
    EXPECT_EQ(Text(), "");
}

// A size counts the terminator: 10 leaves 9 characters of the path, and 1 leaves an empty text.
// With the path's own length the final "f" is lost, and one more byte fits it exactly. A cut path
// still returns 1, so the caller cannot tell it from a whole one by the result.
TEST_F(ClipviewTest, TheChosenPathIsCutToTheBufferLessOne) {
    const std::string full = clipart + "\\sun.wmf";
    const int length = static_cast<int>(full.size());
    const struct {
        int size;
    } cases[] = {{1}, {2}, {10}, {length}, {length + 1}, {length + 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.size, [](HWND dialog, const SeenDialog&) { Choose(dialog, "sun.wmf"); }), 1) << c.size;
        EXPECT_EQ(Text(), full.substr(0, static_cast<size_t>(c.size - 1))) << c.size;
        EXPECT_TRUE(PastSizeUntouched(c.size)) << c.size;
    }
}

TEST_F(ClipviewTest, NoBufferToWriteShowsNothing) {
    // Calls the gallery directly, because Run always supplies a buffer. The robot would cancel an
    // unexpected dialog, so a failure is reported and the test does not hang.
    CUiRobot robot(CUiRobot::PressCancel);
    EXPECT_EQ(gallery(owner.Get(), nullptr, MAX_PATH), 0);
    char one = kSentinel;
    EXPECT_EQ(gallery(owner.Get(), &one, 0), 0);
    EXPECT_EQ(one, kSentinel);
    EXPECT_TRUE(robot.Seen().empty());
}

TEST_F(ClipviewTest, AMissingFolderListsNothing) {
    const struct {
        const char* folder;
    } cases[] = {{""}, {"C:\\no such clip art"}};
    for (const auto& c : cases) {
        // Replaces the value written by SetUp; the gallery reads the setting on each call, so the
        // library need not be loaded again.
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kGalleryKey, "ClipartDir", c.folder));
        // The placeholder tells an empty list from one that was never read.
        std::vector<std::string> items{"<not read>"};
        EXPECT_EQ(Run(MAX_PATH,
                      [&](HWND dialog, const SeenDialog&) {
                          items = ui::ListItems(dialog, IDC_GALLERY_LIST);
                          ui::Press(dialog, IDCANCEL);
                      }),
                  0)
            << c.folder;
        EXPECT_TRUE(items.empty()) << c.folder;
        EXPECT_EQ(Text(), "") << c.folder;
    }
}

TEST_F(ClipviewTest, TheSelectedPictureIsPreviewed) {
    // Not a colour a pixel can have, so the polling loop always runs at least once.
    COLORREF centre = CLR_INVALID;
    EXPECT_EQ(Run(MAX_PATH,
                  [&](HWND dialog, const SeenDialog&) {
                      ui::PickListItem(dialog, IDC_GALLERY_LIST,
                                       ui::FindListItem(dialog, IDC_GALLERY_LIST, "sun.wmf"));
                      const HWND preview = GetDlgItem(dialog, IDC_GALLERY_PREVIEW);
                      RECT area;
                      GetClientRect(preview, &area);
                      // Painted by the dialog's thread once it is idle.
                      for (int tries = 0; tries < 40 && centre != RGB(255, 215, 0); ++tries) {
                          // At most 40 tries of 50 ms, about 2 seconds, ending as soon as the
                          // expected colour appears.
                          Sleep(50);
                          const CWindowDC dc = AfxGetDC(preview);
                          centre = GetPixel(dc.Get(), area.right / 2, area.bottom / 2);
                      }
                      ui::Press(dialog, IDCANCEL);
                  }),
              0);
    // The sun's disc is gold.
    EXPECT_EQ(centre, RGB(255, 215, 0));
}

}  // namespace
