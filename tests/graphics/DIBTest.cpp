/*
 * Checks CDIB from the outside: how a bitmap is made by size, from a header in memory, from a
 * "DIB" resource or as a cut of another, which input is refused, and what the kept header,
 * colours, pixel addresses and drawing then show. Headers come from InfoBytes; whole files come
 * from BitmapFile, with single fields overwritten by Put. CDibResources turns those files into
 * resources for Load and has to outlive the bitmaps loaded from it, as their pixels stay in the
 * library. Pixel rows are compared top first although memory holds the bottom row first, and
 * drawing is judged by reading a CCanvas back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include "graphics/DIB.h"
#include "tests/graphics/BitmapFiles.h"
#include "tests/graphics/BitmapFixtures.h"
#include "tests/graphics/Canvas.h"
#include "tests/graphics/DibResources.h"
#include "tests/graphics/FixtureIds.h"

namespace {

// RGBQUAD stores blue first and COLORREF red first, so the channels are matched by name; the
// reserved byte is dropped.
COLORREF ColorOf(const RGBQUAD& quad) { return RGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue); }

// Asks the heap for the real size of the block, which no header field tells. GlobalHandle needs
// the address the block was handed out at, so this relies on the header standing at its very
// start.
SIZE_T InfoBlockSize(const CDIB& dib) { return GlobalSize(GlobalHandle(dib.GetInfo())); }

// The resource's bytes, as the test program holds them.
const BYTE* ResourceBytes(UINT id) {
    // The bytes belong to the running program's image and stay valid while it runs, so nothing is
    // released here.
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), "DIB");
    return resource ? static_cast<const BYTE*>(LockResource(LoadResource(module, resource))) : nullptr;
}

TEST(DIBTest, NewBitmapIs16By16GreyWithAllPixelsZero) {
    CDIB dib;
    EXPECT_EQ(dib.GetWidth(), 16);
    EXPECT_EQ(dib.GetHeight(), 16);
    const BITMAPINFOHEADER& header = dib.GetInfo()->bmiHeader;
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biCompression, DWORD{BI_RGB});
    EXPECT_EQ(header.biSizeImage, 0u);
    // At 8 bits, 0 colours used stands for the full table of 256, which the loop below goes
    // through.
    EXPECT_EQ(header.biClrUsed, 0u);
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& color = dib.GetInfo()->bmiColors[i];
        EXPECT_EQ(ColorOf(color), RGB(i, i, i)) << i;
        EXPECT_EQ(color.rgbReserved, 0) << i;
    }
    EXPECT_EQ(ReadPixels(dib), PixelRows(16, std::vector<BYTE>(16, 0)));
    RECT rect;
    dib.GetRect(rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 16);
    EXPECT_EQ(rect.bottom, 16);
}

TEST(DIBTest, InfoBlockIs1064BytesWhateverTheColourCount) {
    const std::vector<BYTE> twoColors = InfoBytes(3, 2, 8, 2, {{1, 2, 3, 0}, {4, 5, 6, 0}});
    // Two rows of 3 one-byte pixels, each padded to 4 bytes, make 8.
    std::vector<BYTE> pixels(8);
    CDIB created, borrowed, loaded, cut;
    ASSERT_TRUE(created.Create(7, 3));
    ASSERT_TRUE(borrowed.Create(AsInfo(twoColors), pixels.data()));
    ASSERT_TRUE(loaded.Load(IDB_SPRITE));
    RECT rect{1, 1, 3, 2};
    ASSERT_TRUE(cut.Create(&loaded, rect));
    // A header of 40 bytes and 256 entries of 4 bytes make 1064, even for the bitmaps that declare
    // 2 or 8 colours.
    for (const CDIB* dib : {&created, &borrowed, &loaded, &cut}) EXPECT_EQ(InfoBlockSize(*dib), 1064u);

    // Entries beyond those the header declares stay zero.
    const std::vector<BYTE> zero(256 * sizeof(RGBQUAD));
    EXPECT_EQ(std::memcmp(&borrowed.GetInfo()->bmiColors[2], zero.data(), 254 * sizeof(RGBQUAD)), 0);
    EXPECT_EQ(std::memcmp(&loaded.GetInfo()->bmiColors[8], zero.data(), 248 * sizeof(RGBQUAD)), 0);
}

struct CountCase {
    WORD bitCount;
    DWORD colorsUsed;
    DWORD expected;
};

TEST(DIBTest, ColourCountOfAWindowsHeader) {
    const CountCase cases[] = {
        {1, 0, 2},   {4, 0, 16},  {8, 0, 256}, {8, 20, 20},  {4, 3, 3},   {1, 1, 1},
        {8, 300, 256}, {4, 17, 16}, {24, 0, 0}, {24, 5, 5}, {16, 0, 0}, {32, 0, 0},
    };
    // Up to 8 bits, 0 used means 2 to the power of the bit count, and a larger number is cut to
    // that: 4 bits with 17 used give 16. In the deeper cases the declared number is taken as it
    // is, so 24 bits with 5 used give 5 and with 0 give none.
    for (const CountCase& c : cases) {
        const std::vector<BYTE> info = InfoBytes(1, 1, c.bitCount, c.colorsUsed, {});
        EXPECT_EQ(CDIB::ColorCount(&AsInfo(info)->bmiHeader), c.expected)
            << c.bitCount << " bits, " << c.colorsUsed << " used";
    }
}

TEST(DIBTest, ColourCountOfAnOs2CoreHeaderUsesItsOwnBitCount) {
    // The bytes after the 12-byte header, where a Windows header would hold
    // its bit count and colours used, say 8 bits and many colours.
    const CountCase cases[] = {{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {24, 0, 0}};
    for (const CountCase& c : cases) {
        // The filler reaches offsets 14 and 32, where a Windows header has biBitCount and
        // biClrUsed. A count read from there would come from the 0x08 bytes instead of the core
        // header's own bit count at offset 10.
        std::vector<BYTE> bytes(sizeof(BITMAPCOREHEADER) + 256 * sizeof(RGBTRIPLE), 0x08);
        const BITMAPCOREHEADER core{sizeof(BITMAPCOREHEADER), 1, 1, 1, c.bitCount};
        std::memcpy(bytes.data(), &core, sizeof(core));
        EXPECT_EQ(CDIB::ColorCount(reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data())), c.expected)
            << c.bitCount << " bits";
    }
}

TEST(DIBTest, RowsAreStoredBottomUpAndPaddedToFourBytes) {
    const struct {
        int width;
        ptrdiff_t rowLength;
    } cases[] = {{1, 4}, {3, 4}, {4, 4}, {5, 8}, {9, 12}};
    // The top row has the highest address, so an upper row minus the one below it gives a positive
    // row length. A width of 5 is padded to 8 bytes, one of 9 to 12.
    for (const auto& c : cases) {
        CDIB dib;
        ASSERT_TRUE(dib.Create(c.width, 3));
        EXPECT_EQ(dib.GetPixelAddress(0, 0) - dib.GetPixelAddress(0, 1), c.rowLength) << c.width;
        EXPECT_EQ(dib.GetPixelAddress(0, 1) - dib.GetPixelAddress(0, 2), c.rowLength) << c.width;
        EXPECT_EQ(dib.GetPixelAddress(c.width - 1, 2) - dib.GetPixelAddress(0, 2), c.width - 1) << c.width;
        // Row 2 is the last of three and so the start of the pixel block; the heap size shows that
        // the padding of the last row is allocated too.
        EXPECT_EQ(GlobalSize(GlobalHandle(dib.GetPixelAddress(0, 2))), SIZE_T(c.rowLength * 3)) << c.width;
    }
}

TEST(DIBTest, NoPixelAddressOutsideTheBitmap) {
    CDIB dib;
    ASSERT_TRUE(dib.Create(5, 3));
    // The first coordinates past each edge, and two points that are outside in both directions;
    // the last valid pixel is (4, 2).
    const POINT outside[] = {{-1, 0}, {5, 0}, {0, -1}, {0, 3}, {5, 3}, {-1, -1}};
    for (const POINT& p : outside) EXPECT_EQ(dib.GetPixelAddress(p.x, p.y), nullptr) << p.x << "," << p.y;
    EXPECT_NE(dib.GetPixelAddress(4, 2), nullptr);
}

TEST(DIBTest, CreateBySizeThatCannotBeHadLeavesTheBitmapEmpty) {
    const SIZE sizes[] = {{0, 4}, {4, 0}, {-1, 4}, {4, -2}, {100000, 100000}, {0x7FFFFFFF, 0x7FFFFFFF}};
    for (const SIZE& size : sizes) {
        CDIB dib;
        // Unlike a refused header or resource, a refused size also drops the 16 by 16 picture the
        // bitmap began with. 100000 x 100000 would need 10^10 bytes, more than 32 bits can count,
        // so the size must not be worked out in a type that wraps.
        EXPECT_FALSE(dib.Create(size.cx, size.cy)) << size.cx << " x " << size.cy;
        EXPECT_EQ(dib.GetInfo(), nullptr);
        EXPECT_EQ(dib.GetWidth(), 0);
        EXPECT_EQ(dib.GetHeight(), 0);
        EXPECT_EQ(dib.GetPixelAddress(0, 0), nullptr);
        // An empty bitmap can still be asked to draw: both forms report failure and leave the
        // canvas's fill colour alone.
        CCanvas canvas(2, 2, RGB(1, 2, 3));
        EXPECT_EQ(dib.Draw(canvas.Dc(), 0, 0), 0);
        EXPECT_FALSE(dib.Draw(canvas.Dc(), 0, 0, 2, 2, 0, 0, 1, 1));
        EXPECT_EQ(canvas.Pixel(0, 0), RGB(1, 2, 3));
    }
}

TEST(DIBTest, CreateFromHeaderBorrowsThePixelsAndCopiesTheDeclaredColours) {
    // Three colours declared, a fourth behind them that is not the header's.
    const std::vector<BYTE> info =
        InfoBytes(3, 2, 8, 3, {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}, {99, 99, 99, 0}});
    // The first four bytes are the bottom row 1, 2, 0 with one byte of padding, the next four the
    // top row 2, 1, 0.
    std::vector<BYTE> pixels = {1, 2, 0, 0, 2, 1, 0, 0};
    CDIB dib;
    ASSERT_TRUE(dib.Create(AsInfo(info), pixels.data()));
    EXPECT_EQ(dib.GetWidth(), 3);
    EXPECT_EQ(dib.GetHeight(), 2);
    EXPECT_EQ(dib.GetInfo()->bmiHeader.biClrUsed, 3u);
    EXPECT_EQ(ColorOf(dib.GetInfo()->bmiColors[0]), RGB(30, 20, 10));
    EXPECT_EQ(ColorOf(dib.GetInfo()->bmiColors[2]), RGB(90, 80, 70));
    EXPECT_EQ(ColorOf(dib.GetInfo()->bmiColors[3]), RGB(0, 0, 0));
    EXPECT_EQ(dib.GetPixelAddress(0, 1), pixels.data());
    EXPECT_EQ(ReadPixels(dib), (PixelRows{{2, 1, 0}, {1, 2, 0}}));
    *dib.GetPixelAddress(2, 0) = 9;
    // Pixel (2, 0) is in the top row, stored second: 4 + 2 = 6. The write shows up in the caller's
    // vector, so that buffer must outlive the bitmap.
    EXPECT_EQ(pixels[6], 9);
}

TEST(DIBTest, CreateFromCoreHeaderKeepsTheEquivalentWindowsHeader) {
    std::vector<BYTE> bytes(sizeof(BITMAPCOREHEADER) + 256 * sizeof(RGBTRIPLE));
    const BITMAPCOREHEADER core{sizeof(BITMAPCOREHEADER), 3, 2, 1, 8};
    std::memcpy(bytes.data(), &core, sizeof(core));
    // Core colours are three bytes, blue first, without a reserved byte, so they have to be
    // widened one by one to become RGBQUAD entries.
    const RGBTRIPLE colors[] = {{0x11, 0x22, 0x33}, {0x44, 0x55, 0x66}};
    std::memcpy(bytes.data() + sizeof(core), colors, sizeof(colors));
    std::vector<BYTE> pixels = {0, 1, 1, 0, 1, 0, 0, 0};
    CDIB dib;
    ASSERT_TRUE(dib.Create(reinterpret_cast<const BITMAPINFO*>(bytes.data()), pixels.data()));
    const BITMAPINFOHEADER& header = dib.GetInfo()->bmiHeader;
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, 2);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(ColorOf(dib.GetInfo()->bmiColors[0]), RGB(0x33, 0x22, 0x11));
    EXPECT_EQ(ColorOf(dib.GetInfo()->bmiColors[1]), RGB(0x66, 0x55, 0x44));
    EXPECT_EQ(ReadPixels(dib), (PixelRows{{1, 0, 0}, {0, 1, 1}}));

    CCanvas canvas(3, 2, RGB(1, 2, 3));
    // Draw returns the number of rows drawn, here both of them.
    EXPECT_EQ(dib.Draw(canvas.Dc(), 0, 0), 2);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(0x66, 0x55, 0x44));
    EXPECT_EQ(canvas.Pixel(1, 0), RGB(0x33, 0x22, 0x11));
    EXPECT_EQ(canvas.Pixel(2, 1), RGB(0x66, 0x55, 0x44));
}

TEST(DIBTest, CreateFromHeaderRefusesWhatItCannotUse) {
    std::vector<BYTE> pixels(16);
    const std::vector<BYTE> good = InfoBytes(2, 2, 8, 0, {});
    std::vector<BYTE> unknownSize = good;
    // The low byte of biSize: 40 becomes 20, which is neither a core header's 12 nor a Windows
    // header's 40 or more.
    unknownSize[0] = 20;
    const std::vector<BYTE> topDown = InfoBytes(2, -2, 8, 0, {});
    const std::vector<BYTE> noWidth = InfoBytes(0, 2, 8, 0, {});
    CDIB dib;
    EXPECT_FALSE(dib.Create(nullptr, pixels.data()));
    EXPECT_FALSE(dib.Create(AsInfo(good), nullptr));
    EXPECT_FALSE(dib.Create(AsInfo(unknownSize), pixels.data()));
    EXPECT_FALSE(dib.Create(AsInfo(topDown), pixels.data()));
    EXPECT_FALSE(dib.Create(AsInfo(noWidth), pixels.data()));
    // The picture before is kept.
    EXPECT_EQ(dib.GetWidth(), 16);
    EXPECT_NE(dib.GetPixelAddress(15, 15), nullptr);
}

TEST(DIBTest, LoadReadsTheBitmapFileOfADibResourceInPlace) {
    CDIB dib;
    ASSERT_TRUE(dib.Load(IDB_SPRITE));
    EXPECT_EQ(dib.GetWidth(), 5);
    EXPECT_EQ(dib.GetHeight(), 3);
    EXPECT_EQ(ReadPixels(dib), kSpritePixels);
    EXPECT_EQ(dib.GetInfo()->bmiHeader.biClrUsed, 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ColorOf(dib.GetInfo()->bmiColors[i]), kSpriteColors[i]) << i;
    // The pixels stay in the resource: the bottom row at the file's pixel offset.
    EXPECT_EQ(dib.GetPixelAddress(0, 2), ResourceBytes(IDB_SPRITE) + 86);
}

// Puts a pixel of the process's resource back as the test found it, however
// the test ends: every later test loads the same resource.
class CPixelKeeper {
public:
    // The value is read here, so a keeper must be made before the pixel is changed, and the pixel
    // must outlive it.
    explicit CPixelKeeper(BYTE* pixel) : m_pixel(pixel), m_value(*pixel) {}
    ~CPixelKeeper() { *m_pixel = m_value; }
    // A copy would write the old value back a second time, at the end of its own life.
    CPixelKeeper(const CPixelKeeper&) = delete;
    CPixelKeeper& operator=(const CPixelKeeper&) = delete;

private:
    BYTE* m_pixel;
    BYTE m_value;
};

TEST(DIBTest, LoadedPixelsCanBeDrawnOn) {
    CDIB dib, ink;
    ASSERT_TRUE(dib.Load(IDB_SPRITE));
    ASSERT_TRUE(ink.Create(1, 1));
    *ink.GetPixelAddress(0, 0) = 0x42;
    BYTE* pixel = dib.GetPixelAddress(2, 1);
    ASSERT_NE(pixel, nullptr);
    // Has to stand before CopyBits, which writes straight into the resource's memory.
    const CPixelKeeper keeper(pixel);
    EXPECT_TRUE(ink.CopyBits(&dib, 2, 1, 1, 1, 0, 0, CDIB::kCopyAll));
    EXPECT_EQ(*pixel, 0x42);
}

TEST(DIBTest, LoadFailsForAMissingOrShortResourceAndKeepsThePicture) {
    for (const UINT id : {IDB_MISSING, IDB_TRUNCATED}) {
        CDIB dib;
        EXPECT_FALSE(dib.Load(id)) << id;
        EXPECT_EQ(dib.GetWidth(), 16) << id;
        EXPECT_NE(dib.GetPixelAddress(15, 15), nullptr) << id;
    }
}

// Files whose headers promise what the resource does not hold, or more
// than drawing can take.
TEST(DIBTest, LoadRefusesHeadersThatLie) {
    // 24 pixels of 16 bits are 48 bytes a row, 144 for three rows. With 40 bytes cut off, 104 are
    // left, and biSizeImage is then set to just that: it agrees with the file but not with the
    // rows. The cut must come first, as the new value is taken from the shortened size.
    std::string bitFieldsShort = BitmapFile({40, 16, 24, 3, 0, BI_BITFIELDS});
    bitFieldsShort.resize(bitFieldsShort.size() - 40);
    Put(bitFieldsShort, 34, static_cast<uint32_t>(bitFieldsShort.size() - Read32(bitFieldsShort, 10)), 4);
    std::string runsTall = BitmapFile({40, 8, 9, 4, 16, BI_RLE8});
    // Offsets count from the start of the file, whose own header takes 14 bytes: width is at 18,
    // height at 22, bit count at 28 and biSizeImage at 34.
    Put(runsTall, 22, 0x40000000, 4);
    std::string runsWide = BitmapFile({40, 8, 9, 4, 16, BI_RLE8});
    // One row of 4097 * 4096 = 16781312 pixels, 4096 more than 4096 * 4096, so only the product of
    // the sides shows that it is too large.
    Put(runsWide, 18, 4097 * 4096, 4);
    Put(runsWide, 22, 1, 4);
    std::string wrappingRow = BitmapFile({40, 8, 4, 4, 0, BI_RGB});
    // A row of 2^39 bytes times 2^25 rows is 2^64: 0 in 64 bits.
    Put(wrappingRow, 18, 0x40000000, 4);
    Put(wrappingRow, 22, 0x02000000, 4);
    Put(wrappingRow, 28, 4096, 2);
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        // Seeded random case: biSizeImage was taken as the size of rows
        // stored whole.
        {"bit fields whose biSizeImage covers less than the rows", bitFieldsShort},
        // Seeded random case: drawing it broke the heap.
        {"runs with a height of 2^30", runsTall},
        {"runs of more than 16 M pixels", runsWide},
        {"rows whose size wraps", wrappingRow},
    };
    std::vector<std::string> files;
    for (const auto& c : cases) files.push_back(c.file);
    // Entry i gets the id kFirstId + i, which lets the loop use one index for the resource and its
    // name.
    const CDibResources resources(files);
    ASSERT_NE(resources.Module(), nullptr) << resources.Error();
    for (size_t i = 0; i < files.size(); ++i) {
        CDIB dib;
        EXPECT_FALSE(dib.Load(CDibResources::kFirstId + static_cast<UINT>(i))) << cases[i].name;
        EXPECT_EQ(dib.GetWidth(), 16) << cases[i].name;
    }
}

TEST(DIBTest, LoadTakesRunsUpTo16MPixels) {
    std::string runs = BitmapFile({40, 8, 9, 4, 16, BI_RLE8});
    // 4096 x 4096 is exactly the largest picture of runs that is taken. The runs themselves still
    // describe 9 x 4 pixels; only the header grows.
    Put(runs, 18, 4096, 4);
    Put(runs, 22, 4096, 4);
    const CDibResources resources({runs});
    ASSERT_NE(resources.Module(), nullptr) << resources.Error();
    CDIB dib;
    ASSERT_TRUE(dib.Load(CDibResources::kFirstId));
    EXPECT_EQ(dib.GetWidth(), 4096);
    EXPECT_EQ(dib.GetHeight(), 4096);
}

// Bit fields keep their masks, behind a 40-byte header or inside a longer
// one, whatever biSizeImage says; the rows are stored whole.
TEST(DIBTest, LoadedBitFieldsDrawWithTheirMasks) {
    const struct {
        Kind kind;
        COLORREF topLeft;  // the top row's first pixel holds 6 * 0x010101
    } cases[] = {
        // 0x0606 in 5-6-5 bits: no red, green 48 of 63, blue 6 of 31.
        {{40, 16, 6, 3, 0, BI_BITFIELDS}, RGB(0, 48 * 255 / 63, 6 * 255 / 31)},
        {{108, 16, 6, 3, 0, BI_BITFIELDS}, RGB(0, 48 * 255 / 63, 6 * 255 / 31)},
        {{124, 32, 6, 3, 0, BI_BITFIELDS}, RGB(6, 6, 6)},
    };
    std::vector<std::string> files;
    for (const auto& c : cases) {
        files.push_back(BitmapFile(c.kind));
        Put(files.back(), 34, 0, 4);  // biSizeImage may be 0 when the rows are whole
    }
    const CDibResources resources(files);
    ASSERT_NE(resources.Module(), nullptr) << resources.Error();
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE("header " + std::to_string(cases[i].kind.header));
        CDIB dib;
        ASSERT_TRUE(dib.Load(CDibResources::kFirstId + static_cast<UINT>(i)));
        EXPECT_EQ(dib.GetWidth(), 6);
        // The three masks stand where a colour table would begin, but must not be counted as
        // colours.
        EXPECT_EQ(CDIB::ColorCount(&dib.GetInfo()->bmiHeader), 0u);
        CCanvas canvas(6, 3, RGB(1, 2, 3));
        EXPECT_EQ(dib.Draw(canvas.Dc(), 0, 0), 3);
        const COLORREF top = canvas.Pixel(0, 0), expected = cases[i].topLeft;
        // One step of a 5-bit channel is about 8 of 255, so a tolerance of 8 allows for rounding
        // when GDI widens the channels.
        EXPECT_NEAR(GetRValue(top), GetRValue(expected), 8) << std::hex << top;
        EXPECT_NEAR(GetGValue(top), GetGValue(expected), 8) << std::hex << top;
        EXPECT_NEAR(GetBValue(top), GetBValue(expected), 8) << std::hex << top;
    }
}

// A deeper picture may declare any number of colours; the kept header
// says no more than the 256 its block holds.
TEST(DIBTest, KeptHeaderDeclaresNoMoreColoursThanTheBlockHolds) {
    // Only the deeper cases have biClrUsed itself lowered. At 8 bits the 300 stays as declared,
    // because ColorCount already limits it to 256.
    const struct {
        WORD bitCount;
        DWORD colorsUsed, kept;
    } cases[] = {{24, 5, 5}, {24, 256, 256}, {24, 257, 256}, {16, 2835, 256}, {32, 0xFFFFFFFF, 256},
                 {8, 300, 300}, {8, 0, 0}};
    std::vector<BYTE> pixels(64);
    for (const auto& c : cases) {
        // All 256 entries are present, so copying the largest table that is kept reads inside this
        // block.
        const std::vector<BYTE> info = InfoBytes(2, 2, c.bitCount, c.colorsUsed, std::vector<RGBQUAD>(256));
        CDIB dib;
        ASSERT_TRUE(dib.Create(AsInfo(info), pixels.data()));
        EXPECT_EQ(dib.GetInfo()->bmiHeader.biClrUsed, c.kept) << c.bitCount << " bits, " << c.colorsUsed;
        EXPECT_LE(CDIB::ColorCount(&dib.GetInfo()->bmiHeader), 256u);
    }
}

TEST(DIBTest, LoadedCoreBitmapOfOneBitDrawsButHasNoPixelAddresses) {
    CDIB dib;
    ASSERT_TRUE(dib.Load(IDB_CORE));
    EXPECT_EQ(dib.GetWidth(), 2);
    EXPECT_EQ(dib.GetHeight(), 2);
    EXPECT_EQ(dib.GetInfo()->bmiHeader.biBitCount, 1);
    EXPECT_EQ(CDIB::ColorCount(&dib.GetInfo()->bmiHeader), 2u);
    // At one bit, eight pixels share a byte, so a single pixel has no address of its own.
    EXPECT_EQ(dib.GetPixelAddress(0, 0), nullptr);

    CCanvas canvas(2, 2, RGB(1, 2, 3));
    EXPECT_EQ(dib.Draw(canvas.Dc(), 0, 0), 2);
    const COLORREF blue = RGB(0, 0, 0xFF), yellow = RGB(0xFF, 0xFF, 0);
    EXPECT_EQ(canvas.Pixel(0, 0), yellow);
    EXPECT_EQ(canvas.Pixel(1, 0), blue);
    EXPECT_EQ(canvas.Pixel(0, 1), blue);
    EXPECT_EQ(canvas.Pixel(1, 1), yellow);
}

}  // namespace
