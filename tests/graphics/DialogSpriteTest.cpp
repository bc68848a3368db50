/*
 * Checks what the dialog sprite adds to a plain one: a transparent index taken when a picture is
 * set, a switch that turns transparency off for Render, and CopySprite, which cuts from another
 * sprite. The fixture loads a sprite whose top-left pixel is 7 and renders it over a target of
 * index 9. Index 9 showing through marks a skipped pixel.
 */
#include <gtest/gtest.h>

#include <vector>
#include "graphics/DialogSprite.h"
#include "tests/graphics/BitmapFixtures.h"
#include "tests/graphics/FixtureIds.h"

namespace {

// Not among the sprite's indexes, which run from 0 to 7, so a skipped pixel cannot be mistaken for
// a drawn one.
constexpr BYTE kBackground = 9;

class DialogSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sprite.Load(IDB_SPRITE));
        MakeBitmap(target, PixelRows(3, std::vector<BYTE>(5, kBackground)));
    }
    CDialogSprite sprite;
    CDIB target;
};

TEST_F(DialogSpriteTest, TransparencyCanBeSwitchedOff) {
    EXPECT_EQ(sprite.GetTransparentIndex(), 7);
    EXPECT_TRUE(sprite.Render(&target, nullptr));
    EXPECT_EQ(ReadPixels(target), (PixelRows{{9, 1, 2, 3, 9}, {4, 9, 5, 6, 0}, {9, 9, 1, 1, 2}}));

    // Rendering over the earlier result is enough here: the 9s left by the first pass must now be
    // overwritten by 7s.
    sprite.SetTransparent(0);
    EXPECT_TRUE(sprite.Render(&target, nullptr));
    EXPECT_EQ(ReadPixels(target), kSpritePixels);

    // The target now holds the full sprite, 7s included, and would hide whether the next copy
    // skips them.
    MakeBitmap(target, PixelRows(3, std::vector<BYTE>(5, kBackground)));
    sprite.SetTransparent(1);
    EXPECT_TRUE(sprite.CopyBits(&target, 0, 0, 5, 3, 0, 0, 0x01000007));
    EXPECT_EQ(ReadPixels(target), (PixelRows{{9, 1, 2, 3, 9}, {4, 9, 5, 6, 0}, {9, 9, 1, 1, 2}}));
}

TEST_F(DialogSpriteTest, CreateFromHeaderTakesTheTransparentIndexUnlikeAPlainSprite) {
    const std::vector<BYTE> info = InfoBytes(2, 2, 8, 0, {});
    // Rows are bottom first with two bytes of padding each, so {5, 6} is the top row.
    std::vector<BYTE> pixels = {3, 4, 0, 0, 5, 6, 0, 0};  // top-left is 5
    ASSERT_TRUE(sprite.Create(AsInfo(info), pixels.data()));
    EXPECT_EQ(sprite.GetTransparentIndex(), 5);

    CSprite plain;
    ASSERT_TRUE(plain.Create(AsInfo(info), pixels.data()));
    EXPECT_EQ(plain.GetTransparentIndex(), 0);
}

TEST_F(DialogSpriteTest, CopySpriteCutsARectangleAndTakesTheSourceIndex) {
    // The sprite's picture in pixels of the test's own, which it changes.
    SpriteCopy picture = CopyOfSprite();
    CSprite source;
    ASSERT_TRUE(source.Create(AsInfo(picture.info), picture.pixels.data()));
    // A plain sprite keeps index 0 after Create, so the test has to ask for the top-left pixel's
    // index itself.
    source.TakeTransparentIndex();
    ASSERT_EQ(source.GetTransparentIndex(), 7);
    // The index stays the source's even though the top-left pixel changes.
    *source.GetPixelAddress(0, 0) = 4;
    CDialogSprite copy;
    const RECT rect{1, 0, 4, 2};
    ASSERT_TRUE(copy.CopySprite(&source, &rect));
    EXPECT_EQ(copy.GetWidth(), 3);
    EXPECT_EQ(copy.GetHeight(), 2);
    EXPECT_EQ(ReadPixels(copy), (PixelRows{{1, 2, 3}, {7, 5, 6}}));
    EXPECT_EQ(copy.GetTransparentIndex(), 7);
    EXPECT_EQ(copy.GetInfo()->bmiHeader.biClrUsed, 8u);
    // Its own pixels.
    *copy.GetPixelAddress(0, 0) = 0;
    EXPECT_EQ(*source.GetPixelAddress(1, 0), 1);
}

TEST_F(DialogSpriteTest, CopySpriteWithoutRectangleCopiesAllPixelsWhateverTheFlag) {
    CDialogSprite copy;
    // If CopySprite honoured the flag, the sprite's 7s would be left out of the copy and the
    // comparison of all pixels would fail.
    copy.SetTransparent(1);
    ASSERT_TRUE(copy.CopySprite(&sprite, nullptr));
    EXPECT_EQ(copy.GetWidth(), 5);
    EXPECT_EQ(copy.GetHeight(), 3);
    EXPECT_EQ(ReadPixels(copy), kSpritePixels);
    EXPECT_EQ(copy.GetTransparentIndex(), 7);
    EXPECT_NE(copy.GetPixelAddress(0, 2), sprite.GetPixelAddress(0, 2));
}

TEST_F(DialogSpriteTest, CopySpriteOfItselfCutsToTheTopRows) {
    const RECT top{0, 0, 5, 2};
    // Reads from the sprite it replaces, so the old pixels have to last until the cut is made.
    ASSERT_TRUE(sprite.CopySprite(&sprite, &top));
    EXPECT_EQ(ReadPixels(sprite), (PixelRows{kSpritePixels[0], kSpritePixels[1]}));
    EXPECT_EQ(sprite.GetTransparentIndex(), 7);
}

TEST_F(DialogSpriteTest, CopySpriteFailsWithoutASourcePicture) {
    CSprite empty;
    ASSERT_FALSE(empty.Create(0, 0));
    EXPECT_FALSE(sprite.CopySprite(nullptr, nullptr));
    EXPECT_FALSE(sprite.CopySprite(&empty, nullptr));
    // A refused copy must change neither the pixels nor the transparent index.
    EXPECT_EQ(ReadPixels(sprite), kSpritePixels);
    EXPECT_EQ(sprite.GetTransparentIndex(), 7);
}

}  // namespace
