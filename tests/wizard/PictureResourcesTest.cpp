#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/Handle.h"
#include "tests/support/TestFiles.h"
#include "wizard/resource.h"

// The pictures fillwizard.dll carries: the side picture and the theme metafiles,
// read the way the wizard reads them.
namespace {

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
short Short(const BYTE* at) { return static_cast<short>(Word(at)); }

class PictureResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library) << BinPath("fillwizard.dll"); }

    // The bytes of one resource; empty when it is missing.
    std::string Resource(int id, const char* type) const {
        HRSRC found = FindResourceA(library.Get(), MAKEINTRESOURCEA(id), type);
        if (!found) return {};
        HGLOBAL loaded = LoadResource(library.Get(), found);
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes) return {};
        return std::string(static_cast<const char*>(bytes), SizeofResource(library.Get(), found));
    }

    CModule library{LoadLibraryExA(BinPath("fillwizard.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)};
};

TEST_F(PictureResourcesTest, SidePictureIsAn8BitBitmapFileWithTheTransparentColourAround) {
    const std::string file = Resource(IDB_SIDE_PICTURE, "DIB");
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
    const DWORD colours = header.biClrUsed ? header.biClrUsed : 256;
    ASSERT_LE(colours, 256u);

    // The pixels start where the file header says, after the colour table.
    const DWORD offset = Dword(bytes + 10);
    const size_t stride = (223 + 3) & ~3;
    ASSERT_GE(offset, 14 + sizeof header + colours * sizeof(RGBQUAD));
    ASSERT_GE(file.size(), offset + stride * 481);
    const BYTE* rows = bytes + offset;
    auto pixel = [&](int x, int y) { return rows[(480 - y) * stride + x]; };

    // Rows are bottom-up: the top-left pixel is the first of the last row.
    const BYTE transparent = pixel(0, 0);
    ASSERT_LT(transparent, colours);
    EXPECT_EQ(pixel(222, 0), transparent);
    EXPECT_EQ(pixel(222, 480), transparent);

    size_t background = 0;
    for (int y = 0; y < 481; ++y)
        for (int x = 0; x < 223; ++x) background += pixel(x, y) == transparent;
    const size_t all = 223 * 481;
    EXPECT_GT(background, all / 4) << "the artwork should leave room for the dialog's face";
    EXPECT_LT(background, all * 3 / 4) << "the picture should hold artwork";
}

class ThemeMetafileTest : public PictureResourcesTest, public ::testing::WithParamInterface<int> {};

TEST_P(ThemeMetafileTest, IsAPlaceableMetafileThatDraws) {
    const std::string file = Resource(GetParam(), "METAFILE");
    ASSERT_GE(file.size(), 22u + 18u);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(file.data());

    EXPECT_EQ(Dword(bytes), 0x9AC6CDD7u);
    WORD checksum = 0;
    for (int i = 0; i < 10; ++i) checksum ^= Word(bytes + 2 * i);
    EXPECT_EQ(Word(bytes + 20), checksum);
    const RECT box = {Short(bytes + 6), Short(bytes + 8), Short(bytes + 10), Short(bytes + 12)};
    ASSERT_LT(box.left, box.right);
    ASSERT_LT(box.top, box.bottom);
    EXPECT_NE(Word(bytes + 14), 0) << "units per inch";

    // The standard metafile behind the header, as long as its header says, ending in EOF.
    const BYTE* data = bytes + 22;
    EXPECT_EQ(Word(data + 2), 9) << "header size in words";
    const size_t size = Dword(data + 6) * 2;
    ASSERT_GE(size, 18u + 6u);
    ASSERT_LE(size, file.size() - 22);
    EXPECT_EQ(Dword(data + size - 6), 3u);
    EXPECT_EQ(Word(data + size - 2), 0) << "last record is EOF";

    const CMetafile metafile(SetMetaFileBitsEx(static_cast<UINT>(size), data));
    ASSERT_TRUE(metafile);

    // Play it into white pixels the way the picture control does: window = the box.
    const int width = 120, height = 80;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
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
        const CSelection selection = AfxSelect(dc.Get(), bitmap.Get());
        std::fill(pixels, pixels + width * height, 0x00FFFFFFu);
        SetMapMode(dc.Get(), MM_ANISOTROPIC);
        SetWindowOrgEx(dc.Get(), box.left, box.top, nullptr);
        SetWindowExtEx(dc.Get(), box.right - box.left, box.bottom - box.top, nullptr);
        SetViewportOrgEx(dc.Get(), 0, 0, nullptr);
        SetViewportExtEx(dc.Get(), width, height, nullptr);
        EXPECT_TRUE(PlayMetaFile(dc.Get(), metafile.Get()));
        GdiFlush();
    }

    int drawn = 0;
    for (int i = 0; i < width * height; ++i) drawn += (pixels[i] & 0x00FFFFFFu) != 0x00FFFFFFu;
    EXPECT_GT(drawn, width * height / 10) << "too little of the box is drawn";
}

INSTANTIATE_TEST_SUITE_P(PictureResources, ThemeMetafileTest,
                         ::testing::Values(IDM_THEME_FOLIA, IDM_THEME_VELLUMHALL, IDM_THEME_LAMP, IDM_THEME_QUIREPOINT),
                         [](const ::testing::TestParamInfo<int>& info) { return "Metafile" + std::to_string(info.param); });

}  // namespace
