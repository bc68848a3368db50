/*
 * Checks how pixels get from one 8-bit bitmap to another, by CopyBits with its rectangles and
 * transparent colour, and by the Create that cuts a rectangle out of a source. Before each test
 * the fixture makes a numbered source and a slightly larger target of one background index. The
 * tests hold the expected rows in plain vectors and compare them with the whole picture read back,
 * so a stray write beside the rectangle fails as surely as a missing one. A refused call must
 * leave the picture it was aimed at as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include "graphics/DIB.h"
#include "tests/graphics/BitmapFixtures.h"
#include "tests/graphics/FixtureIds.h"

namespace {

// Twelve distinct indexes, counted along the rows from the top left, so a pixel that lands in the
// wrong place shows by its value: a 7 can only come from column 2 of row 1.
const PixelRows kSource = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
// Must differ from the source's indexes, 1 to 12, or an untouched target pixel could pass for a
// copied one.
constexpr BYTE kBackground = 0xAA;

class DIBCopyTest : public ::testing::Test {
protected:
    // The target is 5 x 4 against the source's 4 x 3, so the whole source fits at 1,1 and either
    // bitmap's bounds can be broken without breaking the other's.
    void SetUp() override {
        MakeBitmap(source, kSource);
        MakeBitmap(target, PixelRows(4, std::vector<BYTE>(5, kBackground)));
    }
    CDIB source;
    CDIB target;
};

// One CopyBits call: x and y count in the target, srcX and srcY in the source, and copies tells
// whether the call should succeed and change the target.
struct CopyCase {
    int x, y, width, height, srcX, srcY;
    bool copies;
};

TEST_F(DIBCopyTest, CopiesOnlyRectanglesWhollyInsideBothBitmaps) {
    const CopyCase cases[] = {
        {1, 1, 2, 2, 1, 0, true},   // inside both
        {1, 1, 4, 3, 0, 0, true},   // the whole source, to the target's corner
        {0, 0, 1, 1, 3, 2, true},   // the source's last pixel
        {0, 0, 2, 1, 3, 0, false},  // past the source's right edge
        {0, 0, 1, 2, 0, 2, false},  // past the source's bottom
        {0, 0, 1, 1, -1, 0, false}, // left of the source
        {0, 0, 1, 1, 0, -1, false}, // above the source
        {4, 0, 2, 1, 0, 0, false},  // past the target's right edge
        {0, 3, 1, 2, 0, 0, false},  // past the target's bottom
        {-1, 0, 2, 1, 0, 0, false}, // left of the target
        {0, -1, 1, 2, 0, 0, false}, // above the target
        {0, 0, 0, 1, 0, 0, false},  // no width
        {0, 0, 1, 0, 0, 0, false},  // no height
        {2, 0, -1, 1, 2, 0, false}, // negative width
    };
    for (const CopyCase& c : cases) {
        // GoogleTest calls SetUp once per test, not per case. Without this call the pixels of
        // earlier cases would stay in the target and could hide a copy that never happened.
        SetUp();
        // Starting from the untouched target means that a refused case expects no change at all.
        PixelRows expected = ReadPixels(target);
        if (c.copies) {
            for (int row = 0; row < c.height; ++row) {
                for (int col = 0; col < c.width; ++col) {
                    // The first case takes {2, 3} and {6, 7}, columns 1 and 2 of source rows 0 and
                    // 1, to the same columns of target rows 1 and 2.
                    expected[c.y + row][c.x + col] = kSource[c.srcY + row][c.srcX + col];
                }
            }
        }
        const BOOL result = source.CopyBits(&target, c.x, c.y, c.width, c.height, c.srcX, c.srcY, CDIB::kCopyAll);
        const auto where = ::testing::Message() << "to " << c.x << "," << c.y << " size " << c.width << "x"
                                                << c.height << " from " << c.srcX << "," << c.srcY;
        EXPECT_EQ(result != FALSE, c.copies) << where;
        EXPECT_EQ(ReadPixels(target), expected) << where;
    }
}

// The low byte alone names the index to skip: 0x01000007 and 0x00000007 both skip 7, and
// 0x00FFFF03 skips 3. Index 0 can be skipped too, by 0x01000000, so kCopyAll has to be told apart
// from a key of index 0.
TEST_F(DIBCopyTest, TransparentColourSkipsTheSourcePixelsOfItsLowByte) {
    MakeBitmap(source, {{7, 0, 7}, {3, 7, 0}});
    const struct {
        DWORD transparent;
        PixelRows expected;
    } cases[] = {
        {CDIB::kCopyAll, {{7, 0, 7}, {3, 7, 0}}},
        {0x01000007, {{0xAA, 0, 0xAA}, {3, 0xAA, 0}}},
        {0x00000007, {{0xAA, 0, 0xAA}, {3, 0xAA, 0}}},
        {0x01000000, {{7, 0xAA, 7}, {3, 7, 0xAA}}},
        {0x00FFFF03, {{7, 0, 7}, {0xAA, 7, 0}}},
    };
    for (const auto& c : cases) {
        // Skipped pixels show what was there before, so each key needs a fresh background.
        MakeBitmap(target, PixelRows(2, std::vector<BYTE>(3, kBackground)));
        EXPECT_TRUE(source.CopyBits(&target, 0, 0, 3, 2, 0, 0, c.transparent));
        EXPECT_EQ(ReadPixels(target), c.expected) << std::hex << c.transparent;
    }
}

// The 1 x 1 rectangle at 0,0 fits all the bitmaps, so a refusal can only come from the missing
// target or the 1-bit side, not from the bounds.
TEST_F(DIBCopyTest, NeedsATargetAndEightBitsOnBothSides) {
    CDIB oneBit;
    ASSERT_TRUE(oneBit.Load(IDB_CORE));
    const PixelRows before = ReadPixels(target);
    EXPECT_FALSE(source.CopyBits(nullptr, 0, 0, 1, 1, 0, 0, CDIB::kCopyAll));
    EXPECT_FALSE(source.CopyBits(&oneBit, 0, 0, 1, 1, 0, 0, CDIB::kCopyAll));
    EXPECT_FALSE(oneBit.CopyBits(&target, 0, 0, 1, 1, 0, 0, CDIB::kCopyAll));
    EXPECT_EQ(ReadPixels(target), before);
}

TEST_F(DIBCopyTest, CopyWithinOneBitmap) {
    // The two rectangles share pixel 1,1, which holds 6. A plain forward copy would put the 1
    // there before reading it for 2,2; the 6 expected in the last row is the old value.
    EXPECT_TRUE(source.CopyBits(&source, 1, 1, 2, 2, 0, 0, CDIB::kCopyAll));
    EXPECT_EQ(ReadPixels(source), (PixelRows{{1, 2, 3, 4}, {5, 1, 2, 8}, {9, 5, 6, 12}}));
}

TEST_F(DIBCopyTest, OverlappingCopiesWithinOneBitmapReadEachPixelBeforeWritingOverIt) {
    // Low byte 0xAA is 170. Unlike kCopyAll it still asks for a transparent copy, so that kind of
    // copy is also tested with nothing left out.
    constexpr DWORD kSkipNone = 0x010000AA;  // an index no pixel has
    const struct {
        const char* what;
        PixelRows before;
        int x, y, width, height, srcX, srcY;
        DWORD transparent;
        PixelRows after;
    } cases[] = {
        {"a row shifted right, with transparency", {{1, 2, 3, 4}}, 1, 0, 3, 1, 0, 0, kSkipNone, {{1, 1, 2, 3}}},
        {"a row shifted right", {{1, 2, 3, 4}}, 1, 0, 3, 1, 0, 0, CDIB::kCopyAll, {{1, 1, 2, 3}}},
        {"a row shifted left, with transparency", {{1, 2, 3, 4}}, 0, 0, 3, 1, 1, 0, kSkipNone, {{2, 3, 4, 4}}},
        {"a row shifted right, skipping 2", {{1, 2, 3, 4}}, 1, 0, 3, 1, 0, 0, 0x01000002, {{1, 1, 3, 3}}},
        {"rows moved up", kSource, 0, 0, 4, 2, 0, 1, CDIB::kCopyAll, {{5, 6, 7, 8}, {9, 10, 11, 12}, {9, 10, 11, 12}}},
        {"rows moved up, with transparency", kSource, 0, 0, 4, 2, 0, 1, kSkipNone,
         {{5, 6, 7, 8}, {9, 10, 11, 12}, {9, 10, 11, 12}}},
        {"rows moved down", kSource, 0, 1, 4, 2, 0, 0, CDIB::kCopyAll, {{1, 2, 3, 4}, {1, 2, 3, 4}, {5, 6, 7, 8}}},
        {"up and to the right, skipping 6", kSource, 1, 0, 3, 2, 0, 1, 0x01000006,
         {{1, 5, 3, 7}, {5, 9, 10, 11}, {9, 10, 11, 12}}},
    };
    // Skipping 2 while {1, 2, 3, 4} moves right: the 1 goes to column 1, the 2 leaves the 3 in
    // column 2 alone, and the old 3 goes to column 3, giving {1, 1, 3, 3}. Writing left to right
    // in place would carry the 1 along instead.
    for (const auto& c : cases) {
        CDIB dib;
        MakeBitmap(dib, c.before);
        EXPECT_TRUE(dib.CopyBits(&dib, c.x, c.y, c.width, c.height, c.srcX, c.srcY, c.transparent)) << c.what;
        EXPECT_EQ(ReadPixels(dib), c.after) << c.what;
    }
}

TEST_F(DIBCopyTest, OverlappingCopiesInEveryDirectionGiveWhatACopyFromASnapshotGives) {
    // A 6 x 5 bitmap of distinct indexes moved by every offset up to 2 each
    // way, copying all, skipping index 14, or skipping none.
    PixelRows start(5, std::vector<BYTE>(6));
    // The values run from 1 to 30, so 14 occurs once, at column 1 of row 2, and 0xAA does not
    // occur.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) start[y][x] = static_cast<BYTE>(1 + y * 6 + x);
    for (const DWORD transparent : {CDIB::kCopyAll, DWORD{0x0100000E}, DWORD{0x010000AA}}) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                // The largest rectangle that stays inside at both ends of the move. For dx = -2 it
                // is 4 wide, read from column 2 and written at column 0; for dx = 2 it is read
                // from column 0 and written at column 2.
                const int width = 6 - std::abs(dx), height = 5 - std::abs(dy);
                const int srcX = std::max(0, -dx), srcY = std::max(0, -dy), x = std::max(0, dx), y = std::max(0, dy);
                PixelRows expected = start;
                for (int row = 0; row < height; ++row) {
                    for (int col = 0; col < width; ++col) {
                        // Reading from start and not from expected is what makes this the
                        // snapshot's answer: no write can feed a later read.
                        const BYTE from = start[srcY + row][srcX + col];
                        if (transparent == CDIB::kCopyAll || from != LOBYTE(transparent))
                            expected[y + row][x + col] = from;
                    }
                }
                CDIB dib;
                MakeBitmap(dib, start);
                EXPECT_TRUE(dib.CopyBits(&dib, x, y, width, height, srcX, srcY, transparent));
                EXPECT_EQ(ReadPixels(dib), expected)
                    << "moved by " << dx << "," << dy << ", transparent 0x" << std::hex << transparent;
            }
        }
    }
}

TEST_F(DIBCopyTest, CreateFromARectangleOfTheSourceOwnsACopy) {
    CDIB loaded;
    ASSERT_TRUE(loaded.Load(IDB_SPRITE));
    CDIB cut;
    // Right and bottom are exclusive, so this is columns 1 to 3 of rows 1 and 2.
    const RECT rect{1, 1, 4, 3};
    ASSERT_TRUE(cut.Create(&loaded, rect));
    EXPECT_EQ(cut.GetWidth(), 3);
    EXPECT_EQ(cut.GetHeight(), 2);
    EXPECT_EQ(ReadPixels(cut), (PixelRows{{7, 5, 6}, {7, 1, 1}}));
    EXPECT_EQ(cut.GetInfo()->bmiHeader.biClrUsed, 8u);
    EXPECT_EQ(cut.GetInfo()->bmiHeader.biSizeImage, 0u);
    for (int i = 0; i < 8; ++i) {
        const RGBQUAD& color = cut.GetInfo()->bmiColors[i];
        EXPECT_EQ(RGB(color.rgbRed, color.rgbGreen, color.rgbBlue), kSpriteColors[i]) << i;
    }
    // Its own pixels: changing them leaves the source alone.
    *cut.GetPixelAddress(0, 0) = 0;
    EXPECT_EQ(ReadPixels(loaded), kSpritePixels);
    // The bottom row is stored first, so its address is the start of the block. Three pixels are
    // padded to 4 bytes, for 2 rows.
    EXPECT_EQ(GlobalSize(GlobalHandle(cut.GetPixelAddress(0, 1))), SIZE_T(4 * 2));
}

TEST_F(DIBCopyTest, CreateFromARectangleReachingOutsideTheSourceIsBlank) {
    CDIB cut;
    // Only column 3 lies inside the 4-wide source. Create still succeeds at the size asked for,
    // but not even the 8 and 12 of that column are taken over.
    const RECT rect{3, 1, 6, 3};
    ASSERT_TRUE(cut.Create(&source, rect));
    EXPECT_EQ(cut.GetWidth(), 3);
    EXPECT_EQ(cut.GetHeight(), 2);
    EXPECT_EQ(ReadPixels(cut), PixelRows(2, std::vector<BYTE>(3, 0)));
}

TEST_F(DIBCopyTest, CreateFromItselfCutsItsOwnPicture) {
    const RECT rect{1, 1, 3, 3};
    // Source and result are one object, so the old pixels must stay readable until the new picture
    // has been filled from them.
    ASSERT_TRUE(source.Create(&source, rect));
    EXPECT_EQ(ReadPixels(source), (PixelRows{{6, 7}, {10, 11}}));
}

TEST_F(DIBCopyTest, CreateFromASourceFailsWithoutAPictureOrRectangleAndKeepsThePicture) {
    CDIB empty;
    // A size of zero fails and empties the bitmap, which is how these tests get one without a
    // picture.
    ASSERT_FALSE(empty.Create(0, 0));
    CDIB oneBit;
    ASSERT_TRUE(oneBit.Load(IDB_CORE));
    const RECT rect{0, 0, 2, 2};
    EXPECT_FALSE(target.Create(nullptr, rect));
    EXPECT_FALSE(target.Create(&empty, rect));
    EXPECT_FALSE(target.Create(&oneBit, rect));
    // No width here, and a width and height of -1 in the next line.
    EXPECT_FALSE(target.Create(&source, RECT{2, 2, 2, 3}));
    EXPECT_FALSE(target.Create(&source, RECT{2, 2, 1, 1}));
    EXPECT_EQ(ReadPixels(target), PixelRows(4, std::vector<BYTE>(5, kBackground)));
}

}  // namespace
