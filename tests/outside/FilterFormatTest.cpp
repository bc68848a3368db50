// Each format the stand-in filters read, from files ImageMagick made
// (fixtures/filters/make_filters.sh), through the exports: the metafile
// played into a DIB and every pixel compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include "tests/outside/FilterCopy.h"

namespace {

// Runs the import filters on fixture pictures and judges the metafile each one returns. A table
// pairs each fixture with its filter, the rectangle to be reported and a function giving the
// colour due at x, y; one test walks the table, plays each metafile into pixels and compares them
// all. The other tests look into the metafile's records, or feed in a metafile recorded on the
// spot and a folder of existing ones. Each test loads its own filter copy and asserts that a
// metafile came back before playing it or reading its records.
constexpr DWORD kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kYellow = 0xFFFF00, kWhite = 0xFFFFFF;
// Half-covering 0xFFFF00 over 0xFFFFFF leaves red and green at 255 and lifts blue from 0 to about
// 127, which is 0x7F.
constexpr DWORD kYellowHalfOverWhite = 0xFFFF7F;

// The four quarters of the fixtures' picture, on a grid of w x h pixels
// whose left quarters are leftWidth wide and top ones topHeight high.
using Expected = std::function<DWORD(int x, int y)>;
// The split column and row belong to the right and lower quarters: for Quarters(20, 15), pixel
// 19,14 is red, 20,14 blue, 19,15 green and 20,15 yellow. The lambda captures by value, since the
// table calls it long after these parameters are gone.
Expected Quarters(int leftWidth, int topHeight, DWORD topRight = kBlue, DWORD bottomRight = kYellow) {
    return [=](int x, int y) {
        if (y < topHeight) return x < leftWidth ? kRed : topRight;
        return x < leftWidth ? kGreen : bottomRight;
    };
}

// The result is the largest difference in a single channel, not the sum: 0xFFFF7F against 0xFFFF80
// gives 1. The top byte takes no part, as the shift stops at 16.
int Difference(DWORD a, DWORD b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// The expected function counts x and y from the window's top left corner, not in the metafile's
// own units. A window of 100,100 - 300,250 is thus asked for x from 0 to 199 and y from 0 to 149.
struct FormatCase {
    const char* file;
    const char* filter;
    RECT bounds;  // what the filter reports
    RECT window;  // where the drawing lies, to play it a unit per pixel
    // The largest channel difference still accepted: at 16, a difference of 16 passes and 17
    // counts as wrong.
    int tolerance;
    Expected expected;
};

// With an odd width the quarters are 20 and 21 pixels wide, so a mirrored picture would not match
// either. It also makes row padding count: 41 pixels of 3 bytes are 123, padded to 124 in a DIB.
const RECT kRasterBounds{0, 0, 41, 30};

const FormatCase kFormats[] = {
    {"quarters.bmp", "rasterimport.flt", kRasterBounds, kRasterBounds, 0, Quarters(20, 15)},
    {"quarters-os2.bmp", "rasterimport.flt", kRasterBounds, kRasterBounds, 0, Quarters(20, 15)},
    {"quarters-rle8.bmp", "rasterimport.flt", kRasterBounds, kRasterBounds, 0, Quarters(20, 15)},
    // Half of 255 over white: 127 or 128.
    {"quarters.png", "rasterimport.flt", kRasterBounds, kRasterBounds, 1,
     Quarters(20, 15, kWhite, kYellowHalfOverWhite)},
    {"quarters.gif", "rasterimport.flt", kRasterBounds, kRasterBounds, 0, Quarters(20, 15)},
    {"quarters.tif", "rasterimport.flt", kRasterBounds, kRasterBounds, 0, Quarters(20, 15)},
    // Lossy: 12 at most was seen.
    {"quarters.jpg", "rasterimport.flt", kRasterBounds, kRasterBounds, 16, Quarters(20, 15)},
    {"quarters.wmf", "metaimport.flt", {0, 0, 400, 300}, {0, 0, 400, 300}, 0, Quarters(200, 150)},
    // Without the placeable header the rectangle is all zero: the drawing
    // lies at 100,100 - 300,250, and the bitmap-only one at 10,20.
    {"quarters-plain.wmf", "metaimport.flt", {0, 0, 0, 0}, {100, 100, 300, 250}, 0, Quarters(100, 75)},
    {"plain-dib.wmf", "metaimport.flt", {0, 0, 0, 0}, {10, 20, 51, 50}, 0, Quarters(20, 15)},
};

TEST(FilterFormatTest, EachFormatGivesItsPictureAndRectangle) {
    for (const auto& c : kFormats) {
        SCOPED_TRACE(c.file);
        // Declared before the metafile, so that it is destroyed after it in each round.
        const CFilterCopy filter(c.filter);
        ASSERT_TRUE(filter.Loaded());
        CMetafile picture;
        RECT bounds{};
        EXPECT_EQ(filter.Import(FilterFixture(c.file), picture, bounds), 0);
        // A missing metafile ends the whole test, not just this round, so the remaining table
        // entries are then not tried.
        ASSERT_TRUE(picture) << "no metafile";
        EXPECT_EQ(bounds.left, c.bounds.left);
        EXPECT_EQ(bounds.top, c.bounds.top);
        EXPECT_EQ(bounds.right, c.bounds.right);
        EXPECT_EQ(bounds.bottom, c.bounds.bottom);
        // The size comes from the window, because the reported rectangle may be empty: 300 - 100
        // and 250 - 100 give 200 x 150 pixels for the plain metafile, one for each unit.
        const int width = c.window.right - c.window.left, height = c.window.bottom - c.window.top;
        const auto pixels = PlayIntoPixels(picture.Get(), c.window, width, height);
        // The loops below index by width and height alone, so the buffer must have exactly this
        // size first.
        ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height);
        int wrong = 0, worst = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const DWORD actual = pixels[static_cast<size_t>(y) * width + x];
                const int difference = Difference(actual, c.expected(x, y));
                worst = std::max(worst, difference);
                // The counter rises only for pixels beyond the tolerance; the first three are
                // reported one by one and the rest just counted.
                if (difference > c.tolerance && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": expected " << std::hex << c.expected(x, y)
                                  << ", got " << actual;
            }
        }
        EXPECT_EQ(wrong, 0) << "largest difference " << worst;
    }
}

TEST(FilterFormatTest, ARasterPictureIsOneStretchDIBitsAUnitPerPixel) {
    const CFilterCopy filter("rasterimport.flt");
    CMetafile picture;
    RECT bounds{};
    filter.Import(FilterFixture("quarters.png"), picture, bounds);
    ASSERT_TRUE(picture);
    const auto records = RecordsOf(picture.Get());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].function, META_STRETCHDIB);
    // Destination 0,0 41 x 30 (parameters run backwards), source 41 x 30.
    WORD params[11] = {};
    // The eleven words take 22 bytes and the bitmap's header follows them; this check keeps the
    // copy below inside the record.
    ASSERT_GE(records[0].params.size(), sizeof params + sizeof(BITMAPINFOHEADER));
    std::memcpy(params, records[0].params.data(), sizeof params);
    EXPECT_EQ(params[10], 0);   // x
    EXPECT_EQ(params[9], 0);    // y
    EXPECT_EQ(params[8], 41);   // width
    EXPECT_EQ(params[7], 30);   // height
    EXPECT_EQ(params[4], 41);   // source width
    // Source and destination sizes being equal is what makes one unit one pixel.
    EXPECT_EQ(params[3], 30);   // source height
}

// The picture is 5000 x 2500 and its bitmap 2048 x 1024: 2500 * 2048 / 5000 is 1024, so the
// proportions hold while the rectangle still gives the full size.
TEST(FilterFormatTest, AHugePictureIsReducedAndKeepsItsRectangle) {
    const CFilterCopy filter("rasterimport.flt");
    CMetafile picture;
    RECT bounds{};
    filter.Import(FilterFixture("huge.png"), picture, bounds);
    ASSERT_TRUE(picture);
    EXPECT_EQ(bounds.right, 5000);
    EXPECT_EQ(bounds.bottom, 2500);
    // The bitmap in the record: 2048 on its longer side.
    const UINT bytes = GetMetaFileBitsEx(picture.Get(), 0, nullptr);
    // Three bytes for each of 2048 x 1024 pixels are 6,291,456, with 1024 more for headers and
    // records. The unreduced picture would need 37,500,000.
    EXPECT_LT(bytes, 2048u * 1024 * 3 + 1024);
    const auto records = RecordsOf(picture.Get());
    ASSERT_EQ(records.size(), 1u);
    BITMAPINFOHEADER header{};
    ASSERT_GE(records[0].params.size(), 22 + sizeof header);
    // The bitmap's header starts at byte 22, after the eleven parameter words.
    std::memcpy(&header, &records[0].params[22], sizeof header);
    EXPECT_EQ(header.biWidth, 2048);
    EXPECT_EQ(header.biHeight, 1024);
    const auto pixels = PlayIntoPixels(picture.Get(), bounds, 100, 50);
    ASSERT_EQ(pixels.size(), 5000u);
    // One output pixel covers 50 x 50 units. Columns 10 and 90 lie far from the change of colour
    // in the middle, where scaling could mix the two; eight rows from 0 to 49 are sampled.
    for (int y = 0; y < 50; y += 7) {
        EXPECT_EQ(pixels[y * 100 + 10], kRed) << y;
        EXPECT_EQ(pixels[y * 100 + 90], kBlue) << y;
    }
}

}  // namespace

namespace {

// Every record kind that carries a bitmap, as the platform's own recorder
// writes them, passes the metafile filter's checks.
TEST(FilterFormatTest, AMetafileThePlatformRecordedKeepsItsBitmapRecords) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 24, BI_RGB, 8 * 8 * 3, 0, 0, 0, 0};
    // A row of 8 pixels takes 24 bytes, already a multiple of four, so 192 bytes hold the bitmap
    // without padding.
    std::vector<unsigned char> bits(8 * 8 * 3, 0x80);
    const HDC recorder = CreateMetaFileA(nullptr);
    ASSERT_NE(recorder, nullptr);
    Rectangle(recorder, 0, 0, 50, 50);
    StretchDIBits(recorder, 0, 0, 16, 16, 0, 0, 8, 8, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    SetDIBitsToDevice(recorder, 20, 0, 8, 8, 0, 0, 0, 8, bits.data(), &info, DIB_RGB_COLORS);
    {
        const CWindowDC screen = AfxGetDC(nullptr);
        const CCreatedDC source(CreateCompatibleDC(screen.Get()));
        const CGdiObject bitmap(CreateCompatibleBitmap(screen.Get(), 8, 8));
        const CSelection selected = AfxSelect(source.Get(), bitmap.Get());
        // The source is a memory DC holding a device bitmap; the recording must carry its pixels
        // as a DIB, which the kinds checked below confirm.
        BitBlt(recorder, 30, 0, 8, 8, source.Get(), 0, 0, SRCCOPY);
        StretchBlt(recorder, 30, 10, 16, 16, source.Get(), 0, 0, 8, 8, SRCCOPY);
        PatBlt(recorder, 0, 30, 10, 10, PATCOPY);
        const CGdiObject pattern(CreatePatternBrush(static_cast<HBITMAP>(bitmap.Get())));
        // Selecting the brush is what brings its bitmap into the recording; creating it alone
        // involves no call on the recorder.
        SelectObject(recorder, pattern.Get());
        Rectangle(recorder, 10, 30, 40, 45);
    }
    const CMetafile recorded(CloseMetaFile(recorder));
    ASSERT_TRUE(recorded);
    std::vector<WORD> kinds;
    for (const auto& record : RecordsOf(recorded.Get())) kinds.push_back(record.function);
    // Without this check the import could succeed on a recording that lacks some of the five
    // kinds, and so prove nothing about them.
    for (WORD kind : {META_STRETCHDIB, META_SETDIBTODEV, META_DIBBITBLT, META_DIBSTRETCHBLT,
                      META_DIBCREATEPATTERNBRUSH})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << "the recorder wrote no " << kind;

    // The first call only asks for the size, the second fills the buffer. These bytes start with
    // the standard metafile header, so the file has no placeable one.
    std::string bytes(GetMetaFileBitsEx(recorded.Get(), 0, nullptr), '\0');
    GetMetaFileBitsEx(recorded.Get(), static_cast<UINT>(bytes.size()), &bytes[0]);
    const CTempFile file("recorded.wmf");
    WriteFileText(file.Path(), bytes);
    const CFilterCopy filter("metaimport.flt");
    CMetafile picture;
    RECT bounds{};
    EXPECT_EQ(filter.Import(file.Path(), picture, bounds), 0);
    EXPECT_TRUE(picture);
}

// The wizard's own pictures, placeable metafiles from another writer.
TEST(FilterFormatTest, TheWizardsPicturesAreRead) {
    const CFilterCopy filter("metaimport.flt");
    WIN32_FIND_DATAA entry;
    const std::string folder = std::string(PENWELL_SOURCE_DIR) + "\\wizard\\res\\";
    const CFindHandle find(FindFirstFileA((folder + "*.wmf").c_str(), &entry));
    // An empty folder fails here instead of letting the test pass with nothing read.
    ASSERT_TRUE(find);
    do {
        CMetafile picture;
        RECT bounds{};
        EXPECT_EQ(filter.Import(folder + entry.cFileName, picture, bounds), 0) << entry.cFileName;
        EXPECT_TRUE(picture) << entry.cFileName;
        EXPECT_GT(bounds.right, bounds.left) << entry.cFileName;
    } while (FindNextFileA(find.Get(), &entry));
}

}  // namespace
