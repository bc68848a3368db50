/*
 * Builds palettes from bitmaps of different colour counts and reads the entries back from GDI. The
 * number of entries follows the bitmap's colour table, up to the 256 colours a bitmap keeps;
 * without a table there is no palette at all.
 */
#include <gtest/gtest.h>

#include <vector>
#include "graphics/DibPalette.h"
#include "tests/graphics/BitmapFixtures.h"
#include "tests/graphics/FixtureIds.h"

namespace {

// For a palette GetObject fills in a WORD, the number of entries, which then sizes the vector. No
// palette gives an empty vector.
std::vector<PALETTEENTRY> Entries(const CPalette& palette) {
    WORD count = 0;
    if (!palette.Get() || GetObjectA(palette.Get(), sizeof(count), &count) == 0) return {};
    std::vector<PALETTEENTRY> entries(count);
    GetPaletteEntries(palette.Get(), 0, count, entries.data());
    return entries;
}

TEST(DibPaletteTest, OneEntryPerColourOfTheBitmap) {
    CDIB dib;
    ASSERT_TRUE(dib.Load(IDB_SPRITE));
    CDibPalette palette;
    ASSERT_TRUE(palette.Create(dib));
    const std::vector<PALETTEENTRY> entries = Entries(palette);
    ASSERT_EQ(entries.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), kSpriteColors[i]) << i;
        EXPECT_EQ(entries[i].peFlags, 0) << i;
    }
}

TEST(DibPaletteTest, CreatingAgainReplacesThePalette) {
    CDIB sprite, grey;
    ASSERT_TRUE(sprite.Load(IDB_SPRITE));
    CDibPalette palette;
    ASSERT_TRUE(palette.Create(sprite));
    // The second bitmap is a default one with 256 greys, so both the count and entry 200 tell the
    // new palette from the sprite's 8 colours.
    ASSERT_TRUE(palette.Create(grey));
    const std::vector<PALETTEENTRY> entries = Entries(palette);
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(RGB(entries[200].peRed, entries[200].peGreen, entries[200].peBlue), RGB(200, 200, 200));
}

TEST(DibPaletteTest, FailsForABitmapWithoutColourTable) {
    std::vector<BYTE> pixels(4 * 2 * 3);
    CDIB trueColor, empty;
    // The vector made by InfoBytes is gone after this statement, which works because Create copies
    // the header and colours. The pixels are only borrowed, so they need a named buffer.
    ASSERT_TRUE(trueColor.Create(AsInfo(InfoBytes(2, 2, 24, 0, {})), pixels.data()));
    ASSERT_FALSE(empty.Create(0, 0));
    // The two bitmaps lack colours for different reasons: one has a header that declares none, the
    // other has no header, so its info pointer is null.
    for (const CDIB* dib : {&trueColor, &empty}) {
        CDibPalette palette;
        EXPECT_FALSE(palette.Create(*dib));
        EXPECT_EQ(palette.Get(), nullptr);
    }
}

TEST(DibPaletteTest, NoMoreEntriesThanTheBitmapHolds) {
    // A true-colour header may declare a longer optional table than the
    // bitmap keeps.
    const std::vector<RGBQUAD> colors(300, RGBQUAD{1, 2, 3, 0});
    std::vector<BYTE> pixels(4 * 2 * 3);
    CDIB dib;
    ASSERT_TRUE(dib.Create(AsInfo(InfoBytes(2, 2, 24, 300, colors)), pixels.data()));
    CDibPalette palette;
    ASSERT_TRUE(palette.Create(dib));
    const std::vector<PALETTEENTRY> entries = Entries(palette);
    ASSERT_EQ(entries.size(), 256u);
    // Entry 255 is the last one kept of the 300 declared. Its stored bytes 1, 2, 3 are blue, green
    // and red.
    EXPECT_EQ(RGB(entries[255].peRed, entries[255].peGreen, entries[255].peBlue), RGB(3, 2, 1));
}

}  // namespace
