/*
 * Tests the metafile picture control by its pixels: a picture goes in as a resource or as bytes,
 * the dialog is read back, and the box of red pixels or the ink of a message is compared with the
 * place worked out by hand. A test that uses target or ExpectMessage calls Attach first, since it
 * makes the dialog, hooks the control to its item and sets the fill colour and picture area those
 * checks rely on. Red marks the drawing and kFill the background, so the two must stay different.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "graphics/MetafilePicture.h"
#include "graphics/MetafileResource.h"
#include "tests/graphics/MetafileFixtures.h"
#include "tests/graphics/PictureDialog.h"
#include "tests/graphics/PictureIds.h"

namespace {

constexpr COLORREF kFill = RGB(0, 128, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A picture control that can be handed metafile bytes directly.
class CShownPicture : public CMetafilePicture {
public:
    // Good and bad bytes take the same path: clear, convert, take the metafile if the status is
    // OK, then report through FinishLoad. The old picture is cleared even when the new bytes fail.
    BOOL Show(const Bytes& bytes) {
        Clear();
        CMetafile metafile;
        RECT extents{};
        const PictureStatus status = MetafileFromBytes(bytes.data(), bytes.size(), metafile, extents);
        if (status == kPictureOk) TakePicture(std::move(metafile), extents);
        return FinishLoad(status);
    }
};

// A red w x h area from 0,0 drawn in a placeable rectangle of the same size.
Bytes RedArea(int w, int h) {
    // Drawing and header have the same size, so the red box on screen is exactly where the control
    // put the picture. Both sizes must fit a SHORT.
    return WithPlaceableHeader(RecordMetafile([&](HDC dc) {
                                   const HGDIOBJ brush = CreateSolidBrush(kRed);
                                   const HGDIOBJ old = SelectObject(dc, brush);
                                   PatBlt(dc, 0, 0, w, h, PATCOPY);
                                   SelectObject(dc, old);
                                   DeleteObject(brush);
                               }),
                               0, 0, static_cast<SHORT>(w), static_cast<SHORT>(h));
}

// The bounding box of the pixels of this colour.
RECT ColourBox(const CPictureDialog::Shot& shot, COLORREF colour) {
    // UnionRect ignores an empty rectangle, so the first match sets the box and a colour that
    // isn't there leaves it empty. A pixel counts as 1 x 1, which makes right and bottom
    // exclusive: columns 34 to 53 give 34 and 54.
    RECT box{};
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            if (shot.At(x, y) != colour) continue;
            const RECT pixel{x, y, x + 1, y + 1};
            UnionRect(&box, &box, &pixel);
        }
    return box;
}

class MetafilePictureTest : public testing::Test {
protected:
    // Style 0: the picture area is the control inset by 4.
    void Attach(int width, int height, DWORD style = 0, BOOL keepAspect = TRUE) {
        // The 8 extra pixels are the inset of 4 on each side: 100 x 60 makes a 108 x 68 control
        // with the area {4,4,104,64}.
        dialog = std::make_unique<CPictureDialog>(width + 8, height + 8);
        ASSERT_TRUE(picture.Attach(CPictureDialog::kPictureItem, dialog->Window(), style, keepAspect));
        picture.SetFillColor(kFill);
        target = RECT{4, 4, width + 4, height + 4};
    }
    // The message drawn centred on one line in the picture area, or none.
    void ExpectMessage(const std::string& message) {
        const CPictureDialog::Shot shot = dialog->Read();
        const RECT ink = InkBox(shot, target, kFill);
        if (message.empty()) {
            EXPECT_TRUE(IsRectEmpty(&ink)) << "something drawn at " << Describe(ink);
            return;
        }
        const SIZE size = TextSize(dialog->Item(), message, DT_NOPREFIX);
        EXPECT_NEAR(ink.right - ink.left, size.cx, 3) << "ink at " << Describe(ink);
        // A message wrapped to two lines would be higher than the one line measured. The other
        // checks allow a few pixels because glyphs don't fill their cells.
        EXPECT_LE(ink.bottom - ink.top, size.cy);
        EXPECT_NEAR((ink.left + ink.right) / 2, (target.left + target.right) / 2, 2);
        EXPECT_NEAR((ink.top + ink.bottom) / 2, (target.top + target.bottom) / 2, 3);
    }

    // Declared before the dialog and so destroyed after it.
    CShownPicture picture;
    std::unique_ptr<CPictureDialog> dialog;
    RECT target{};
};

TEST_F(MetafilePictureTest, AResourceUsesItsPlaceableRectangleOrElseTheBoundsOfItsRecords) {
    Attach(100, 60);
    const HMODULE module = GetModuleHandleA(nullptr);
    // 40 x 20 centred unscaled; the drawing is its top-left 20 x 10.
    ASSERT_TRUE(picture.LoadResourcePicture(IDM_PICTURE_PLACEABLE, module));
    EXPECT_EQ(picture.GetStatus(), kPictureOk);
    // 4 + (100 - 40) / 2 = 34 and 4 + (60 - 20) / 2 = 24 place the picture; the red ends 20 and 10
    // further on.
    EXPECT_EQ(Describe(ColourBox(dialog->Read(), kRed)), Describe({34, 24, 54, 34}));
    // Without the header the drawing is the picture: 20 x 10 centred.
    ASSERT_TRUE(picture.LoadResourcePicture(IDM_PICTURE_PLAIN, module));
    EXPECT_EQ(picture.GetStatus(), kPictureOk);
    EXPECT_EQ(Describe(ColourBox(dialog->Read(), kRed)), Describe({44, 29, 64, 39}));
}

TEST_F(MetafilePictureTest, EachFailedResourceLoadClearsThePictureAndShowsItsMessage) {
    struct Row {
        UINT id;
        bool withModule;
        BOOL result;
        int status;
        const char* message;
    };
    // A nonzero id without a module is a bad source, while id 0 asks for no picture and succeeds
    // with or without a module, showing no message.
    const Row rows[] = {
        {IDM_PICTURE_MISSING, true, FALSE, kPictureResourceNotFound, "Sample not available."},
        {IDM_PICTURE_PLACEABLE, false, FALSE, kPictureBadSource, "Sample not available."},
        {IDM_PICTURE_TRUNCATED, true, FALSE, kPictureNoPicture, "Sample not available."},
        {0, true, TRUE, kPictureOk, ""},
        {0, false, TRUE, kPictureOk, ""},
    };
    Attach(160, 60);
    for (const Row& row : rows) {
        SCOPED_TRACE("resource " + std::to_string(row.id) + (row.withModule ? "" : " without a module"));
        // Each row starts from a picture that loads, so red found afterwards means the second load
        // didn't clear it.
        ASSERT_TRUE(picture.LoadResourcePicture(IDM_PICTURE_PLACEABLE, GetModuleHandleA(nullptr)));
        EXPECT_FALSE(IsRectEmpty(&target));
        EXPECT_EQ(picture.LoadResourcePicture(row.id, row.withModule ? GetModuleHandleA(nullptr) : nullptr), row.result);
        EXPECT_EQ(picture.GetStatus(), row.status);
        const RECT red = ColourBox(dialog->Read(), kRed);
        EXPECT_TRUE(IsRectEmpty(&red)) << "the old picture still shows";
        ExpectMessage(row.message);
    }
}

TEST_F(MetafilePictureTest, KeepAspectShowsSmallPicturesUnscaledAndScalesTheOthersToFit) {
    struct Row {
        int targetWidth, targetHeight, w, h;
        BOOL keepAspect;
        RECT expected;
        const char* name;
    };
    // Scaled sizes and offsets round down: 99 x 61 at height 60 is 99 * 60 / 61 = 97 wide, and
    // half of the 3 spare columns is 1, so it runs from 5 to 102. 50 x 200 becomes 15 x 60 and
    // starts at 4 + 85 / 2 = 46.
    const Row rows[] = {
        {100, 60, 40, 20, TRUE, {34, 24, 74, 44}, "smaller both ways: unscaled, centred"},
        {100, 60, 99, 30, TRUE, {4, 19, 103, 49}, "w = W - 1: unscaled"},
        {100, 60, 100, 30, TRUE, {4, 19, 104, 49}, "w = W: scaled to the width"},
        {100, 60, 100, 60, TRUE, {4, 4, 104, 64}, "the target's size"},
        {100, 60, 99, 61, TRUE, {5, 4, 102, 64}, "taller ratio: scaled to the height, centred across"},
        {100, 60, 50, 200, TRUE, {46, 4, 61, 64}, "tall in wide"},
        {60, 100, 200, 50, TRUE, {4, 46, 64, 61}, "wide in tall"},
        {100, 60, 40, 20, FALSE, {4, 4, 104, 64}, "without keep-aspect: the whole target"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // From the second row on, the control is still hooked to the previous dialog's item. It
        // lets go here, before Attach replaces that dialog and hooks the new item.
        if (picture.GetSafeHwnd()) picture.UnsubclassWindow();
        Attach(row.targetWidth, row.targetHeight, 0, row.keepAspect);
        ASSERT_TRUE(picture.Show(RedArea(row.w, row.h)));
        const CPictureDialog::Shot shot = dialog->Read();
        EXPECT_EQ(Describe(ColourBox(shot, kRed)), Describe(row.expected));
        // The box alone would also match a drawing with gaps inside it.
        EXPECT_TRUE(AllPixels(shot, row.expected, kRed));
    }
}

TEST_F(MetafilePictureTest, NothingIsDrawnOutsideThePictureArea) {
    dialog = std::make_unique<CPictureDialog>(120, 90);
    // Attached directly because the fixture's Attach works out its area from an inset of 4.
    ASSERT_TRUE(picture.Attach(CPictureDialog::kPictureItem, dialog->Window(), 0x12));
    picture.SetFillColor(kFill);
    const Bytes everywhere = WithPlaceableHeader(RecordMetafile([](HDC dc) {
                                                     const HGDIOBJ brush = CreateSolidBrush(kRed);
                                                     const HGDIOBJ old = SelectObject(dc, brush);
                                                     // Reaches from -1000 to 2000 both ways, far past the
                                                     // 50 x 20 picture on each side, so clipping alone
                                                     // keeps the red inside the area.
                                                     PatBlt(dc, -1000, -1000, 3000, 3000, PATCOPY);
                                                     SelectObject(dc, old);
                                                     DeleteObject(brush);
                                                 }),
                                                 0, 0, 50, 20);
    ASSERT_TRUE(picture.Show(everywhere));
    const CPictureDialog::Shot shot = dialog->Read();
    // Style 0x12: the picture area is the control inset by 10.
    EXPECT_EQ(Describe(ColourBox(shot, kRed)), Describe({10, 10, 110, 80}));
    EXPECT_TRUE(AllPixels(shot, {10, 10, 110, 80}, kRed));
}

TEST_F(MetafilePictureTest, ClearEmptiesThePictureWithoutAMessage) {
    Attach(100, 60);
    ASSERT_TRUE(picture.LoadResourcePicture(IDM_PICTURE_PLAIN, GetModuleHandleA(nullptr)));
    picture.Clear();
    dialog->Paint();
    ExpectMessage("");
}

}  // namespace
