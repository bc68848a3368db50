/*
 * Loads picture files through import filters registered by extension and checks the status, the
 * filter's lifetime and what the dialog shows. Each CRegisteredFilter copies the filter library to
 * a file of its own, so its settings and its call log stay apart from those of the others. The
 * fixture attaches a preview to a dialog and writes two drawings; the tests load paths and look
 * for red pixels or for the ink of a message. Previews share one busy state, so a load started
 * while another preview is loading is refused.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "graphics/PicturePreview.h"
#include "tests/graphics/MetafileFixtures.h"
#include "tests/graphics/PictureDialog.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace {

constexpr COLORREF kFill = RGB(0, 128, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
const std::string kFilters = "SOFTWARE\\Tallmark Software\\Graphic Import Filters";

// A copy of the metafile filter stand-in in a folder of its own, with its
// settings, registered for one extension.
class CRegisteredFilter {
public:
    // The settings must be written before the library is loaded, or it could miss them. Without
    // settings no .ini file is written.
    CRegisteredFilter(const std::string& extension, const std::string& settings = "") : m_library("metaimport.flt") {
        CopyFileA(BinPath("metaimport.flt").c_str(), m_library.c_str(), FALSE);
        if (!settings.empty()) WriteFileText(Beside(".ini"), "[Filter]\r\n" + settings + "\r\n");
        // The path and the filter text go under a key named after the extension, dot included.
        SetRegistryText(HKEY_LOCAL_MACHINE, kFilters + "\\" + extension, "Path", m_library.Path());
        SetRegistryText(HKEY_LOCAL_MACHINE, kFilters + "\\" + extension, "Filter",
                        "Test pictures (*" + extension + ")|*" + extension);
    }
    // How often the call log holds this line.
    int Count(const std::string& event) const {
        // A log that does not exist yet counts as empty, so the result is 0 before the library has
        // been loaded.
        std::istringstream log(FileExists(Beside(".log")) ? ReadFileText(Beside(".log")) : "");
        int count = 0;
        for (std::string line; std::getline(log, line);) {
            // getline splits at the line feed and would leave the carriage return in place, so a
            // line would not match.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            count += line == event;
        }
        return count;
    }

private:
    std::string Beside(const std::string& extension) const {
        // Replaces what follows the last dot: metaimport.flt becomes metaimport.ini or
        // metaimport.log in the same folder.
        return m_library.Path().substr(0, m_library.Path().rfind('.')) + extension;
    }
    CTempFile m_library;
};

// A red 20 x 10 drawing at the top-left of a 40 x 20 placeable rectangle,
// and the same drawing without the header.
Bytes RedDrawing() {
    return RecordMetafile([](HDC dc) {
        const HGDIOBJ brush = CreateSolidBrush(kRed);
        const HGDIOBJ old = SelectObject(dc, brush);
        PatBlt(dc, 0, 0, 20, 10, PATCOPY);
        // The old brush goes back first, since a brush that is still selected must not be deleted.
        SelectObject(dc, old);
        DeleteObject(brush);
    });
}
Bytes PlaceableDrawing() { return WithPlaceableHeader(RedDrawing(), 0, 0, 40, 20); }

void WriteBytes(const std::string& path, const Bytes& bytes) {
    WriteFileText(path, std::string(bytes.begin(), bytes.end()));
}

RECT RedBox(const CPictureDialog::Shot& shot) {
    // The box starts empty and UnionRect ignores an empty rectangle, so the first red pixel sets
    // it. Without red it stays empty, which the tests take as no picture.
    RECT box{};
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.At(x, y) == kRed) {
                const RECT pixel{x, y, x + 1, y + 1};
                UnionRect(&box, &box, &pixel);
            }
    return box;
}

// Where the drawing shows in a 100 x 60 picture area at 4,4.
const RECT kPlaceableRed{34, 24, 54, 34};
// The area's centre is (54, 34). The 40 x 20 rectangle starts at 54 - 20 = 34 and 34 - 10 = 24,
// with the red in its top-left quarter. Without a header the 20 x 10 drawing is centred itself and
// starts at 44 and 29.
const RECT kPlainRed{44, 29, 64, 39};

class PicturePreviewTest : public testing::Test {
protected:
    void SetUp() override {
        WriteBytes(placeable.Path(), PlaceableDrawing());
        WriteBytes(plain.Path(), RedDrawing());
        preview = Attached(dialog);
    }
    // The preview goes first, while the dialog that holds its window still exists.
    void TearDown() override {
        preview.reset();
        dialog.reset();
    }
    // A preview of style 0 with a 100 x 60 picture area.
    std::unique_ptr<CPicturePreview> Attached(std::unique_ptr<CPictureDialog>& host) const {
        // 100 + 2 * 4 by 60 + 2 * 4, since style 0 keeps 4 pixels around the picture.
        host = std::make_unique<CPictureDialog>(108, 68);
        auto control = std::make_unique<CPicturePreview>();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(control->Attach(CPictureDialog::kPictureItem, host->Window(), 0));
        control->SetFillColor(kFill);
        return control;
    }
    // A file of these bytes beside the fixtures.
    std::string File(const std::string& name, const Bytes& bytes) {
        const std::string path = placeable.Folder() + "\\" + name;
        WriteBytes(path, bytes);
        return path;
    }
    void ExpectMessage(const std::string& message) const {
        const RECT area{4, 4, 104, 64};
        // Whatever differs from the fill colour inside the picture area counts as ink.
        const RECT ink = InkBox(dialog->Read(), area, kFill);
        if (message.empty()) {
            EXPECT_TRUE(IsRectEmpty(&ink)) << "something drawn at " << Describe(ink);
            return;
        }
        const SIZE size = TextSize(dialog->Item(), message, DT_NOPREFIX);
        // Text wider than the area is cut at 100. The tolerance of 3 allows for the space around
        // the letters, which belongs to the measured size but has no ink.
        EXPECT_NEAR(ink.right - ink.left, std::min<LONG>(size.cx, 100), 3) << "ink at " << Describe(ink);
        // The middle of the area is 4 + 60 / 2 = 34.
        EXPECT_NEAR((ink.top + ink.bottom) / 2, 34, 3);
    }

    // Declared before the filters, so it is built before they write to this key and destroyed
    // after them.
    CRegistrySnapshot registry{HKEY_LOCAL_MACHINE, kFilters};
    CRegisteredFilter wmf{".wmf"};
    CTempFile placeable{"picture.wmf"};
    CTempFile plain{"plain.wmf"};
    std::unique_ptr<CPictureDialog> dialog;
    std::unique_ptr<CPicturePreview> preview;
};

TEST_F(PicturePreviewTest, AFileUsesTheFiltersRectangleOrElseTheBoundsOfItsRecords) {
    ASSERT_TRUE(preview->LoadFile(placeable.Path()));
    EXPECT_EQ(preview->GetStatus(), kPictureOk);
    EXPECT_EQ(Describe(RedBox(dialog->Read())), Describe(kPlaceableRed));
    ASSERT_TRUE(preview->LoadFile(plain.Path()));
    // The second load replaces the first picture without an empty path in between, and its red box
    // sits where the smaller bounds put it.
    EXPECT_EQ(Describe(RedBox(dialog->Read())), Describe(kPlainRed));
}

TEST_F(PicturePreviewTest, EachFailedLoadClearsThePictureAndShowsItsMessage) {
    const CRegisteredFilter empty(".wm7", "NoPicture=1");
    const CRegisteredFilter unready(".wm8", "FilterInfo=1");
    const std::string folder = placeable.Folder();
    const std::string directory = folder + "\\pictures.wmf";
    // The name ends in an extension that has a filter, so the refusal must come from its being a
    // folder.
    ASSERT_TRUE(CreateDirectoryA(directory.c_str(), nullptr));
    struct Row {
        std::string name;
        std::string path;
        int status;
        const char* message;
    };
    const Row rows[] = {
        {"a missing file", folder + "\\missing.wmf", kPictureFileNotFound, "File not found."},
        {"a folder named like a picture", directory, kPictureFileNotFound, "File not found."},
        {"no filter for the extension", File("picture.xyz", PlaceableDrawing()), kPictureNoFilter,
         "Sample not available."},
        {"no extension in the file name", File("picture", PlaceableDrawing()), kPictureNoFilter,
         "Sample not available."},
        {"123 characters", std::string(123, 'x'), kPictureBadSource, "Sample not available."},
        {"the filter gives no picture", File("picture.wm7", PlaceableDrawing()), kPictureNoPicture,
         "Sample not available."},
        {"the filter is not ready", File("picture.wm8", PlaceableDrawing()), kPictureFilterFailed,
         "Sample not available."},
        {"a malformed file", File("broken.wmf", Bytes(40, 0x55)), kPictureNoPicture, "Sample not available."},
        {"the empty path", "", kPictureOk, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A good picture is loaded first in each round; otherwise an area without red would not
        // prove that the failed load cleared it.
        ASSERT_TRUE(preview->LoadFile(placeable.Path()));
        // The empty path is the one row that succeeds: it means no picture, not an error.
        EXPECT_EQ(preview->LoadFile(row.path), row.status == kPictureOk ? TRUE : FALSE);
        EXPECT_EQ(preview->GetStatus(), row.status);
        const RECT red = RedBox(dialog->Read());
        EXPECT_TRUE(IsRectEmpty(&red)) << "the old picture still shows";
        ExpectMessage(row.message);
    }
    RemoveDirectoryA(directory.c_str());
}

TEST_F(PicturePreviewTest, APathOf122CharactersIsTriedAndOneOf123Refused) {
    const std::string folder = placeable.Folder() + "\\";
    // Keeps the unsigned subtractions below from wrapping and leaves room for a name in front of
    // the extension.
    ASSERT_LT(folder.size() + 8, 122u);
    // For a folder of 40 characters, separator included, the name gets 122 - 40 - 4 = 78 letters,
    // and with .wmf the path is 122 long.
    const std::string longest = File(std::string(122 - folder.size() - 4, 'p') + ".wmf", PlaceableDrawing());
    ASSERT_EQ(longest.size(), 122u);
    EXPECT_TRUE(preview->LoadFile(longest));
    EXPECT_EQ(Describe(RedBox(dialog->Read())), Describe(kPlaceableRed));

    // This file exists and is a good picture, so its length is the sole reason for the refusal.
    const std::string tooLong = File(std::string(123 - folder.size() - 4, 'p') + ".wmf", PlaceableDrawing());
    ASSERT_EQ(tooLong.size(), 123u);
    EXPECT_FALSE(preview->LoadFile(tooLong));
    EXPECT_EQ(preview->GetStatus(), kPictureBadSource);
    ExpectMessage("Sample not available.");

    // 122 characters of a missing file: tried, and not found.
    const std::string missing = folder + std::string(122 - folder.size() - 4, 'm') + ".wmf";
    EXPECT_FALSE(preview->LoadFile(missing));
    EXPECT_EQ(preview->GetStatus(), kPictureFileNotFound);
}

TEST_F(PicturePreviewTest, AnEmptyPathAfterAPictureLeavesTheAreaBlank) {
    ASSERT_TRUE(preview->LoadFile(placeable.Path()));
    // Puts a message into the area, which the empty path then has to remove.
    ASSERT_FALSE(preview->LoadFile(placeable.Folder() + "\\missing.wmf"));
    EXPECT_TRUE(preview->LoadFile(""));
    EXPECT_EQ(preview->GetStatus(), kPictureOk);
    ExpectMessage("");
}

TEST_F(PicturePreviewTest, WithoutAWindowTheLoadIsRefusedAndTheNextOneRuns) {
    CPicturePreview detached;
    EXPECT_FALSE(detached.LoadFile(placeable.Path()));
    EXPECT_EQ(detached.GetStatus(), kPictureNoWindow);
    EXPECT_FALSE(detached.IsFilterLoaded());
    // A refused load must not leave the shared busy state set, or this load on another preview
    // would fail.
    EXPECT_TRUE(preview->LoadFile(placeable.Path()));
}

TEST_F(PicturePreviewTest, TheFilterStaysLoadedForFilesOfItsLibraryAndGoesWithThePreview) {
    const CRegisteredFilter other(".wm2");
    const CRegisteredFilter unready(".wm8", "FilterInfo=1");
    ASSERT_TRUE(preview->LoadFile(placeable.Path()));
    ASSERT_TRUE(preview->LoadFile(plain.Path()));
    ASSERT_TRUE(preview->LoadFile(placeable.Path()));
    EXPECT_TRUE(preview->IsFilterLoaded());
    // Three loads of two files with the same extension need the library once; it is kept between
    // them.
    EXPECT_EQ(wmf.Count("load"), 1);
    EXPECT_EQ(wmf.Count("unload"), 0);

    // Another library: the first goes.
    ASSERT_TRUE(preview->LoadFile(File("picture.wm2", PlaceableDrawing())));
    EXPECT_EQ(wmf.Count("unload"), 1);
    EXPECT_EQ(other.Count("load"), 1);

    // A filter that is not ready is unloaded again, and nothing stays.
    EXPECT_FALSE(preview->LoadFile(File("picture.wm8", PlaceableDrawing())));
    EXPECT_EQ(preview->GetStatus(), kPictureFilterFailed);
    EXPECT_FALSE(preview->IsFilterLoaded());
    // The previous library is gone too, although the new one failed, so the preview ends up
    // holding neither.
    EXPECT_EQ(other.Count("unload"), 1);
    EXPECT_EQ(unready.Count("load"), 1);
    EXPECT_EQ(unready.Count("unload"), 1);

    ASSERT_TRUE(preview->LoadFile(placeable.Path()));
    // The preview kept nothing, so the first library has to be loaded a second time.
    EXPECT_EQ(wmf.Count("load"), 2);
    preview.reset();
    EXPECT_EQ(wmf.Count("unload"), 2) << "the destructor unloads";
}

// A load attempted from inside another one, as a timer that fires while
// the filter pumps messages.
CPicturePreview* g_nested = nullptr;
std::string g_nestedPath;
// Neither TRUE nor FALSE, so a timer that did not fire can be told from a refused load.
BOOL g_nestedResult = -1;
int g_nestedStatus = -1;

void CALLBACK LoadFromTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // Stopped before the load, so the timer cannot fire again during it.
    KillTimer(nullptr, id);
    g_nestedResult = g_nested->LoadFile(g_nestedPath);
    g_nestedStatus = g_nested->GetStatus();
}

TEST_F(PicturePreviewTest, ALoadDuringAnotherIsRefusedWithoutTouchingItsPicture) {
    const CRegisteredFilter slow(".wmp", "PumpMs=500");
    std::unique_ptr<CPictureDialog> secondDialog;
    std::unique_ptr<CPicturePreview> second = Attached(secondDialog);
    ASSERT_TRUE(second->LoadFile(placeable.Path()));
    g_nested = second.get();
    g_nestedPath = plain.Path();
    g_nestedResult = -1;
    g_nestedStatus = -1;

    // Due after 50 ms, well within the 500 ms for which the filter pumps messages. A timer without
    // a window is called from whichever message loop of this thread dispatches it, here the
    // filter's.
    ASSERT_NE(SetTimer(nullptr, 0, 50, LoadFromTimer), 0u);
    EXPECT_TRUE(preview->LoadFile(File("slow.wmp", PlaceableDrawing())));
    EXPECT_EQ(g_nestedResult, FALSE) << "the timer did not fire during the load";
    EXPECT_EQ(g_nestedStatus, kPictureBusy);
    // Repainted so that the shot shows what the second preview holds now, and not pixels left from
    // before.
    secondDialog->Paint();
    EXPECT_EQ(Describe(RedBox(secondDialog->Read())), Describe(kPlaceableRed)) << "the refused load changed the picture";

    // The flag went with the load.
    EXPECT_TRUE(second->LoadFile(plain.Path()));
    EXPECT_EQ(Describe(RedBox(secondDialog->Read())), Describe(kPlainRed));
    // Released while its dialog still exists, in the order TearDown uses.
    second.reset();
}

}  // namespace
