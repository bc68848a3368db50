/*
 * Checks where a sprite lies, how it gets its transparent index and how Render copies it into a
 * target bitmap. The tests place a small sprite on a uniform background, render it with or without
 * a clip and compare all pixels. A render that cannot be done returns false and leaves the target
 * unchanged.
 */
#include <gtest/gtest.h>

#include <vector>
#include "graphics/Sprite.h"
#include "tests/graphics/BitmapFixtures.h"
#include "tests/graphics/FixtureIds.h"

namespace {

// Does not occur in the sprite's pixels, so a 9 in the result is a pixel that was not copied.
constexpr BYTE kBackground = 9;

PixelRows Background() { return PixelRows(5, std::vector<BYTE>(7, kBackground)); }

TEST(SpriteTest, NewSpriteIsAt0x0WithDepth50AndTransparentIndex0) {
    CSprite sprite;
    EXPECT_EQ(sprite.GetX(), 0);
    EXPECT_EQ(sprite.GetY(), 0);
    EXPECT_EQ(sprite.GetZ(), 50);
    EXPECT_EQ(sprite.GetTransparentIndex(), 0);
    EXPECT_EQ(sprite.GetWidth(), 16);
    EXPECT_EQ(sprite.GetHeight(), 16);
}

TEST(SpriteTest, RectangleIsThePlaceInTheTarget) {
    CSprite sprite;
    ASSERT_TRUE(sprite.Create(5, 3));
    sprite.SetPosition(3, -4);
    EXPECT_EQ(sprite.GetX(), 3);
    EXPECT_EQ(sprite.GetY(), -4);
    RECT rect;
    sprite.GetRect(rect);
    EXPECT_EQ(rect.left, 3);
    EXPECT_EQ(rect.top, -4);
    // Right and bottom are exclusive: 3 + 5 = 8 and -4 + 3 = -1.
    EXPECT_EQ(rect.right, 8);
    EXPECT_EQ(rect.bottom, -1);
}

TEST(SpriteTest, LoadTakesTheTransparentIndexFromTheTopLeftPixel) {
    CSprite sprite;
    ASSERT_TRUE(sprite.Load(IDB_SPRITE));
    EXPECT_EQ(sprite.GetTransparentIndex(), 7);
    EXPECT_EQ(ReadPixels(sprite), kSpritePixels);
}

TEST(SpriteTest, FailedLoadKeepsTheTransparentIndex) {
    CSprite sprite;
    ASSERT_TRUE(sprite.Load(IDB_SPRITE));
    // The index is replaced after a successful load, so the old 7 remains.
    EXPECT_FALSE(sprite.Load(IDB_TRUNCATED));
    EXPECT_EQ(sprite.GetTransparentIndex(), 7);
}

TEST(SpriteTest, RenderLeavesTheTargetUnderTheTransparentIndex) {
    CSprite sprite;
    ASSERT_TRUE(sprite.Load(IDB_SPRITE));
    sprite.SetPosition(1, 1);
    CDIB target;
    MakeBitmap(target, Background());
    EXPECT_TRUE(sprite.Render(&target, nullptr));
    // The 5 x 3 sprite starts at (1, 1) and its 7s let the background through. The 0 in the third
    // row is copied, because 0 is transparent just in a sprite whose index is still the default.
    const PixelRows expected = {
        {9, 9, 9, 9, 9, 9, 9},
        {9, 9, 1, 2, 3, 9, 9},
        {9, 4, 9, 5, 6, 0, 9},
        {9, 9, 9, 1, 1, 2, 9},
        {9, 9, 9, 9, 9, 9, 9},
    };
    EXPECT_EQ(ReadPixels(target), expected);
}

TEST(SpriteTest, TransparentIndex255IsSkippedToo) {
    CSprite sprite;
    MakeBitmap(sprite, {{0xFF, 1}, {2, 0xFF}});
    // MakeBitmap sets the pixels but not the index, so it has to be taken explicitly here.
    sprite.TakeTransparentIndex();
    ASSERT_EQ(sprite.GetTransparentIndex(), 0xFF);
    CDIB target;
    MakeBitmap(target, PixelRows(2, std::vector<BYTE>(2, kBackground)));
    EXPECT_TRUE(sprite.Render(&target, nullptr));
    EXPECT_EQ(ReadPixels(target), (PixelRows{{9, 1}, {2, 9}}));
}

TEST(SpriteTest, RenderCopiesOnlyThePartInsideTheClip) {
    CSprite sprite;
    ASSERT_TRUE(sprite.Load(IDB_SPRITE));
    sprite.SetPosition(1, 1);
    // The sprite covers {1, 1, 6, 4}. The first clip leaves {3, 1, 6, 3}, that is its columns 2 to
    // 4 and rows 0 to 1. The second leaves one pixel, which is transparent: nothing changes, yet
    // Render succeeds because the areas overlap.
    const struct {
        RECT clip;
        PixelRows expected;
    } cases[] = {
        {{3, 0, 7, 3},
         {{9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 2, 3, 9, 9}, {9, 9, 9, 5, 6, 0, 9}, {9, 9, 9, 9, 9, 9, 9},
          {9, 9, 9, 9, 9, 9, 9}}},
        {{0, 3, 2, 5},
         {{9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9},
          {9, 9, 9, 9, 9, 9, 9}}},
        {{0, 0, 7, 5},
         {{9, 9, 9, 9, 9, 9, 9}, {9, 9, 1, 2, 3, 9, 9}, {9, 4, 9, 5, 6, 0, 9}, {9, 9, 9, 1, 1, 2, 9},
          {9, 9, 9, 9, 9, 9, 9}}},
    };
    for (const auto& c : cases) {
        CDIB target;
        MakeBitmap(target, Background());
        EXPECT_TRUE(sprite.Render(&target, &c.clip)) << c.clip.left << "," << c.clip.top;
        EXPECT_EQ(ReadPixels(target), c.expected) << c.clip.left << "," << c.clip.top;
    }
}

TEST(SpriteTest, RenderWithAClipThatMissesTheSpriteRendersNothingAndFails) {
    CSprite sprite;
    ASSERT_TRUE(sprite.Load(IDB_SPRITE));
    sprite.SetPosition(1, 1);
    // The first three touch the sprite's left, right and bottom edges without overlapping it; the
    // last lies inside the sprite but is empty.
    const RECT misses[] = {{0, 0, 1, 5}, {6, 0, 7, 5}, {0, 4, 7, 5}, {2, 2, 2, 3}};
    for (const RECT& clip : misses) {
        CDIB target;
        MakeBitmap(target, Background());
        EXPECT_FALSE(sprite.Render(&target, &clip)) << clip.left << "," << clip.top;
        EXPECT_EQ(ReadPixels(target), Background()) << clip.left << "," << clip.top;
    }
}

TEST(SpriteTest, RenderPartlyOutsideTheTargetCopiesNothing) {
    CSprite sprite;
    ASSERT_TRUE(sprite.Load(IDB_SPRITE));
    CDIB target;
    // In a 7 x 5 target these put the right edge at 8, the bottom at 6 and the left at -1. Without
    // a clip the sprite is not cut to fit.
    for (const POINT& at : {POINT{3, 0}, POINT{0, 3}, POINT{-1, 0}}) {
        // Rebuilt in each round, so a failed round cannot hide in the next one's result.
        MakeBitmap(target, Background());
        sprite.SetPosition(at.x, at.y);
        EXPECT_FALSE(sprite.Render(&target, nullptr)) << at.x << "," << at.y;
        EXPECT_EQ(ReadPixels(target), Background()) << at.x << "," << at.y;
    }
}

}  // namespace
