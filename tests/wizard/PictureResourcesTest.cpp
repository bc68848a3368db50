/*
 * Checks picture resources twice over: first as raw bytes, then by what they draw.
 * PictureResourcesTest opens the DLL and hands out a resource as a byte string; ReadPlaceable
 * validates a metafile and cuts off its outer header, and Render plays the rest through GDI into a
 * bitmap whose pixels the tests count or compare. Render depends on ReadPlaceable having passed,
 * because it scales by the box that function checked. The parameterised suites take their ids from
 * the constants in resource.h and pair each border sample with the id after it. The final test
 * looks at a bitmap file on disk instead.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/Handle.h"
#include "tests/support/TestFiles.h"
#include "wizard/resource.h"

// The pictures fillwizard.dll carries: the side picture and the theme metafiles,
// read the way the wizard reads them.
namespace {

// Copies the bytes because an offset into a file image need not be aligned for a WORD. Nothing is
// bounds-checked here: the caller must already know that two bytes are there.
WORD Word(const BYTE* at) {
    WORD value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
DWORD Dword(const BYTE* at) {
    DWORD value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
// Box coordinates are signed, so 0xFFFF has to come out as -1 and not as 65535.
short Short(const BYTE* at) { return static_cast<short>(Word(at)); }

// A placeable metafile taken apart: the picture's box and the standard
// metafile behind the 22-byte header.
struct Placeable {
    // In the metafile's own units; left < right and top < bottom hold once ReadPlaceable has
    // passed.
    RECT box;
    // Binary data with embedded zeros, so use size() and data(), not C string functions.
    std::string metafile;
};

// The placeable header (signature, checksum: the XOR of its first ten words,
// a box, units per inch), then the standard metafile: a 9-word header whose
// size is exactly what follows, records chained to that end, none longer than
// the header's largest, the last and only EOF.
void ReadPlaceable(const std::string& file, Placeable& out) {
    // 22 + 18 = 40 bytes cover the fixed offsets read below, up to the largest-record field that
    // ends at byte 38. An empty string, which is what a missing resource gives, stops here.
    ASSERT_GE(file.size(), 22u + 18u);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(file.data());
    EXPECT_EQ(Dword(bytes), 0x9AC6CDD7u);
    WORD checksum = 0;
    // The ten words are bytes 0 to 19; the stored checksum follows at byte 20 and is not part of
    // the sum.
    for (int i = 0; i < 10; ++i) checksum ^= Word(bytes + 2 * i);
    EXPECT_EQ(Word(bytes + 20), checksum);
    out.box = {Short(bytes + 6), Short(bytes + 8), Short(bytes + 10), Short(bytes + 12)};
    // Fatal, because callers divide by these extents. A fatal failure leaves only this function,
    // so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_LT(out.box.left, out.box.right);
    ASSERT_LT(out.box.top, out.box.bottom);
    EXPECT_NE(Word(bytes + 14), 0) << "units per inch";

    const BYTE* data = bytes + 22;
    EXPECT_EQ(Word(data + 2), 9) << "header size in words";
    // Sizes in a metafile count 16-bit words, hence the doubling. The smallest file accepted is 12
    // words, or 24 bytes: the 9-word header and a 3-word EOF.
    const size_t size = Dword(data + 6) * 2;
    ASSERT_GE(size, 18u + 6u);
    ASSERT_EQ(size, file.size() - 22) << "mtSize against the resource's length";
    const DWORD maxRecord = Dword(data + 12);
    size_t at = 18;
    for (;;) {
        // Six bytes are needed to read a record's size and its function number.
        ASSERT_LE(at + 6, size) << "record at byte " << at;
        const DWORD words = Dword(data + at);
        // Three words is size plus function number. The lower bound also guarantees progress: a
        // record of size 0 would keep the loop at the same byte.
        ASSERT_GE(words, 3u) << "record at byte " << at;
        ASSERT_LE(words, maxRecord) << "record at byte " << at;
        ASSERT_LE(at + words * 2, size) << "record at byte " << at;
        const bool eof = Word(data + at + 4) == 0;
        // Steps past the record before leaving the loop, so that after EOF the offset is the end
        // of the data. With one 5-word record and then EOF it goes 18, 28, 34, and size must be
        // 34.
        at += words * 2;
        if (eof) break;
    }
    EXPECT_EQ(at, size) << "EOF is the last record";
    EXPECT_EQ(Dword(data + size - 6), 3u);
    EXPECT_EQ(Word(data + size - 2), 0) << "last record is EOF";
    // Filled last, so it stays empty if a fatal check fails, although the box may already be set.
    out.metafile.assign(reinterpret_cast<const char*>(data), size);
}

// Plays a metafile into white pixels the way the picture control does:
// window = the box, viewport = the pixels. Top-down rows of 0x00RRGGBB.
void Render(const Placeable& picture, int width, int height, std::vector<DWORD>& out) {
    // SetMetaFileBitsEx expects the standard metafile alone, which is why the placeable header was
    // cut off.
    const CMetafile metafile(SetMetaFileBitsEx(static_cast<UINT>(picture.metafile.size()),
                                               reinterpret_cast<const BYTE*>(picture.metafile.data())));
    ASSERT_TRUE(metafile);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, so pixel (x, y) is at y * width + x; at 32 bits a
    // row needs no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const CCreatedDC dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    const CGdiObject bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(bitmap && bits);
    DWORD* pixels = static_cast<DWORD*>(bits);
    {
        // The inner block ends the selection before the bitmap and the device context are
        // destroyed, which happens in reverse order of declaration.
        const CSelection selection = AfxSelect(dc.Get(), bitmap.Get());
        std::fill(pixels, pixels + width * height, 0x00FFFFFFu);
        const RECT& box = picture.box;
        // Has to come before the extents, which GDI ignores in a fixed mapping mode such as
        // MM_TEXT. An 850 x 1100 box on 340 x 440 pixels is scaled by 0.4.
        SetMapMode(dc.Get(), MM_ANISOTROPIC);
        SetWindowOrgEx(dc.Get(), box.left, box.top, nullptr);
        SetWindowExtEx(dc.Get(), box.right - box.left, box.bottom - box.top, nullptr);
        SetViewportOrgEx(dc.Get(), 0, 0, nullptr);
        SetViewportExtEx(dc.Get(), width, height, nullptr);
        EXPECT_TRUE(PlayMetaFile(dc.Get(), metafile.Get()));
        // GDI may batch drawing calls; without the flush the pixels could be read before the
        // drawing has reached them.
        GdiFlush();
    }
    out.clear();
    // The top byte carries no colour, so it is masked off to keep comparisons between pixels
    // exact.
    for (int i = 0; i < width * height; ++i) out.push_back(pixels[i] & 0x00FFFFFFu);
}

// The library is opened when the fixture is constructed, which googletest does anew for each test,
// and SetUp then checks it. A failure there keeps the test body from running.
class PictureResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library) << BinPath("fillwizard.dll"); }

    // The bytes of one resource; empty when it is missing.
    std::string Resource(int id, const char* type) const {
        // The id is an integer resource name while the type is a string such as "DIB" or
        // "METAFILE".
        HRSRC found = FindResourceA(library.Get(), MAKEINTRESOURCEA(id), type);
        if (!found) return {};
        HGLOBAL loaded = LoadResource(library.Get(), found);
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes) return {};
        // Copies the bytes with their exact length, so the result does not depend on the library
        // staying loaded.
        return std::string(static_cast<const char*>(bytes), SizeofResource(library.Get(), found));
    }

    // Mapping as a data file is enough to read resources; it neither runs the DLL's entry point
    // nor loads its imports.
    CModule library{LoadLibraryExA(BinPath("fillwizard.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)};
};

TEST_F(PictureResourcesTest, SidePictureIsAn8BitBitmapFileWithTheTransparentColourAround) {
    const std::string file = Resource(IDB_SIDE_PICTURE, "DIB");
    // 14 bytes is the size of the bitmap file header that precedes the BITMAPINFOHEADER.
    ASSERT_GE(file.size(), 14u + sizeof(BITMAPINFOHEADER));
    const BYTE* bytes = reinterpret_cast<const BYTE*>(file.data());
    EXPECT_EQ(file.substr(0, 2), "BM");

    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes + 14, sizeof header);
    EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(header.biWidth, 223);
    EXPECT_EQ(header.biHeight, 481);
    EXPECT_EQ(header.biPlanes, 1);
    ASSERT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
    // Zero in biClrUsed means the full table for the bit depth, 256 entries at 8 bits.
    const DWORD colours = header.biClrUsed ? header.biClrUsed : 256;
    ASSERT_LE(colours, 256u);

    // The pixels start where the file header says, after the colour table.
    const DWORD offset = Dword(bytes + 10);
    // Bitmap rows are padded to a multiple of four bytes: 223 pixels take 224.
    const size_t stride = (223 + 3) & ~3;
    ASSERT_GE(offset, 14 + sizeof header + colours * sizeof(RGBQUAD));
    ASSERT_GE(file.size(), offset + stride * 481);
    const BYTE* rows = bytes + offset;
    // Takes y from the top: y = 0 reads file row 480, y = 480 reads row 0. The value is a colour
    // table index, not a colour.
    auto pixel = [&](int x, int y) { return rows[(480 - y) * stride + x]; };

    // Rows are bottom-up: the top-left pixel is the first of the last row.
    const BYTE transparent = pixel(0, 0);
    ASSERT_LT(transparent, colours);
    EXPECT_EQ(pixel(222, 0), transparent);
    EXPECT_EQ(pixel(222, 480), transparent);

    size_t background = 0;
    for (int y = 0; y < 481; ++y)
        for (int x = 0; x < 223; ++x) background += pixel(x, y) == transparent;
    // 107263 pixels, so the background has to lie between 26816 and 80446 of them.
    const size_t all = 223 * 481;
    EXPECT_GT(background, all / 4) << "the artwork should leave room for the dialog's face";
    EXPECT_LT(background, all * 3 / 4) << "the picture should hold artwork";
}

class ThemeMetafileTest : public PictureResourcesTest, public ::testing::WithParamInterface<int> {};

TEST_P(ThemeMetafileTest, IsAPlaceableMetafileThatDraws) {
    Placeable picture;
    ASSERT_NO_FATAL_FAILURE(ReadPlaceable(Resource(GetParam(), "METAFILE"), picture));

    const int width = 120, height = 80;
    std::vector<DWORD> pixels;
    ASSERT_NO_FATAL_FAILURE(Render(picture, width, height, pixels));
    // Render starts from white, so another colour means something was drawn there; more than 960
    // of the 9600 pixels must be.
    const auto drawn = std::count_if(pixels.begin(), pixels.end(), [](DWORD p) { return p != 0x00FFFFFFu; });
    EXPECT_GT(drawn, width * height / 10) << "too little of the box is drawn";
}

// The number in the test name is the resource id; names must be unique within a suite, so the ids
// must differ.
INSTANTIATE_TEST_SUITE_P(PictureResources, ThemeMetafileTest,
                         ::testing::Values(IDM_THEME_FOLIA, IDM_THEME_VELLUMHALL, IDM_THEME_LAMP, IDM_THEME_QUIREPOINT),
                         [](const ::testing::TestParamInfo<int>& info) { return "Metafile" + std::to_string(info.param); });

// The calculator illustration and every border picture.
std::vector<int> NewMetafileIds() {
    // Samples and variants have consecutive ids, so that range is taken whole; the single borders
    // use every second id.
    std::vector<int> ids = {IDM_CALCULATOR};
    for (int id = IDM_BORDER_FIRST; id <= IDM_BORDER_LAST; ++id) ids.push_back(id);
    for (int id = IDM_BORDER_SINGLE_FIRST; id <= IDM_BORDER_SINGLE_LAST; id += 2) ids.push_back(id);
    return ids;
}

// Dark in all three channels: the pale page and its grey outline are not ink.
bool IsInk(DWORD pixel) {
    // 0x00404040 has 64 in each channel and counts; 0x00FF0000 does not, as one channel is bright.
    return (pixel & 0xFF) < 128 && ((pixel >> 8) & 0xFF) < 128 && ((pixel >> 16) & 0xFF) < 128;
}

class NewMetafileTest : public PictureResourcesTest, public ::testing::WithParamInterface<int> {};

TEST_P(NewMetafileTest, IsAPlaceableMetafileThatPlaysAndDraws) {
    Placeable picture;
    ASSERT_NO_FATAL_FAILURE(ReadPlaceable(Resource(GetParam(), "METAFILE"), picture));

    const int width = 340;
    // Follows the box's proportions so that nothing is distorted: 850 x 1100 gives 340 * 1100 /
    // 850 = 440.
    const int height = width * (picture.box.bottom - picture.box.top) / (picture.box.right - picture.box.left);
    std::vector<DWORD> pixels;
    ASSERT_NO_FATAL_FAILURE(Render(picture, width, height, pixels));
    const auto ink = std::count_if(pixels.begin(), pixels.end(), IsInk);
    // At 340 x 440 this asks for more than 2992 dark pixels.
    EXPECT_GT(ink, width * height / 50) << "too little is drawn in dark ink";
}

INSTANTIATE_TEST_SUITE_P(PictureResources, NewMetafileTest, ::testing::ValuesIn(NewMetafileIds()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Metafile" + std::to_string(info.param); });

// Every border shows the same portrait page, 850 x 1100 units; its corner
// pieces keep inside the 160-unit squares at the page's corners, so a
// variant, rendered at the same size as its sample, differs from it inside
// those squares only (64 pixels of the 340 x 440 rendering), and in each.
class BorderVariantTest : public PictureResourcesTest, public ::testing::WithParamInterface<int> {};

TEST_P(BorderVariantTest, DiffersFromItsSampleOnlyInTheFourCorners) {
    // The parameter is the sample's id; its variant is the next id.
    const int sample = GetParam();
    Placeable original, variant;
    ASSERT_NO_FATAL_FAILURE(ReadPlaceable(Resource(sample, "METAFILE"), original));
    ASSERT_NO_FATAL_FAILURE(ReadPlaceable(Resource(sample + 1, "METAFILE"), variant));
    for (const RECT& box : {original.box, variant.box}) {
        EXPECT_EQ(box.left, 0);
        EXPECT_EQ(box.top, 0);
        EXPECT_EQ(box.right, 850);
        EXPECT_EQ(box.bottom, 1100);
    }

    // 340 pixels for 850 units is 0.4 pixels a unit, which turns 160 units into 64 pixels.
    const int width = 340, height = 440, corner = 64;
    std::vector<DWORD> a, b;
    ASSERT_NO_FATAL_FAILURE(Render(original, width, height, a));
    ASSERT_NO_FATAL_FAILURE(Render(variant, width, height, b));
    int perCorner[4] = {}, outside = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (a[y * width + x] == b[y * width + x]) continue;
            // The corners are columns 0 to 63 and 276 to 339, crossed with rows 0 to 63 and 376 to
            // 439.
            const bool left = x < corner, right = x >= width - corner;
            const bool top = y < corner, bottom = y >= height - corner;
            if ((left || right) && (top || bottom)) {
                // The index follows the order of names below: x = 300, y = 400 is bottom right, 2
                // + 1 = 3.
                ++perCorner[(top ? 0 : 2) + (left ? 0 : 1)];
            } else if (outside++ == 0) {
                // The post-increment counts each stray pixel, but only the first, in row order, is
                // kept for the message.
                firstX = x;
                firstY = y;
            }
        }
    }
    EXPECT_EQ(outside, 0) << "pixels differ outside the corners, the first at " << firstX << "," << firstY;
    const char* names[4] = {"top left", "top right", "bottom left", "bottom right"};
    for (int i = 0; i < 4; ++i) EXPECT_GT(perCorner[i], 0) << "the " << names[i] << " corner is the same";
}

std::vector<int> BorderSampleIds() {
    std::vector<int> ids;
    // Steps over the variants; the strict bound keeps the last id from being taken as a sample,
    // since its id + 1 would lie outside the range.
    for (int id = IDM_BORDER_FIRST; id < IDM_BORDER_LAST; id += 2) ids.push_back(id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(PictureResources, BorderVariantTest, ::testing::ValuesIn(BorderSampleIds()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Border" + std::to_string(info.param); });

TEST_F(PictureResourcesTest, FifteenBordersHaveVariantsAndTheFurtherThreeNone) {
    EXPECT_EQ(BorderSampleIds().size(), 15u);
    for (int id = IDM_BORDER_SINGLE_FIRST; id <= IDM_BORDER_SINGLE_LAST; id += 2) {
        EXPECT_FALSE(Resource(id, "METAFILE").empty()) << id;
        // Resource gives an empty string for an id that does not exist, which is how the gap
        // between single borders is checked.
        EXPECT_TRUE(Resource(id + 1, "METAFILE").empty()) << id + 1 << " should not exist";
    }
}

TEST(QuipfacePicture, LiesBesideTheWizardLibraryAndLoadsAsABitmap) {
    ASSERT_TRUE(FileExists(BinPath("fillwizard.dll")));
    const std::string path = BinPath("quipface.bmp");
    ASSERT_TRUE(FileExists(path)) << path;
    // With zero for both sizes and no LR_DEFAULTSIZE the image keeps its own dimensions, so the
    // checks below see those of the file.
    const CGdiObject bitmap(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_TRUE(bitmap) << GetLastError();
    BITMAP info = {};
    ASSERT_EQ(GetObjectA(bitmap.Get(), sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 120);
    EXPECT_EQ(info.bmHeight, 80);
}

}  // namespace
