// Bitmap files of both header kinds, several depths, with and without a
// colour table, mutated at random and loaded from "DIB" resources: each
// either fails to load and keeps the picture before, or loads a picture
// whose header, colours and pixels lie wholly inside the resource, which
// then draws, renders and copies without reading beyond what it declares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "graphics/DIB.h"
#include "graphics/DialogSprite.h"
#include "graphics/DibPalette.h"
#include "graphics/Sprite.h"
#include "tests/graphics/BitmapFiles.h"
#include "tests/graphics/Canvas.h"
#include "tests/graphics/DibResources.h"
#include "tests/graphics/FixtureIds.h"
#include "tests/support/GuardedBytes.h"
#include "tests/support/RandomInput.h"
#include "tests/support/TestFiles.h"

namespace {

std::string ResourceOfTheTestProgram(UINT id) {
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), "DIB");
    if (!resource) return std::string();
    return std::string(static_cast<const char*>(LockResource(LoadResource(module, resource))),
                       SizeofResource(module, resource));
}

// The real bitmaps the tests have, and made ones of the other kinds.
std::vector<std::string> Seeds() {
    std::vector<std::string> seeds = {ResourceOfTheTestProgram(IDB_SPRITE), ResourceOfTheTestProgram(IDB_CORE),
                                      ReadFileText(PENWELL_SOURCE_DIR "\\samples\\logo.bmp")};
    const Kind kinds[] = {
        {12, 1, 9, 4, 0, BI_RGB},    {12, 4, 5, 3, 0, BI_RGB},    {12, 8, 6, 5, 0, BI_RGB},
        {12, 24, 4, 3, 0, BI_RGB},   {40, 1, 17, 3, 0, BI_RGB},   {40, 4, 7, 4, 5, BI_RGB},
        {40, 8, 11, 6, 0, BI_RGB},   {40, 8, 6, 4, 12, BI_RGB},   {40, 24, 5, 5, 0, BI_RGB},
        {40, 24, 3, 2, 4, BI_RGB},   {40, 16, 6, 3, 0, BI_BITFIELDS}, {40, 32, 4, 3, 0, BI_RGB},
        {40, 8, 9, 4, 16, BI_RLE8},  {108, 8, 7, 3, 0, BI_RGB},   {124, 32, 5, 2, 0, BI_RGB},
        {124, 32, 5, 2, 0, BI_BITFIELDS}, {108, 16, 3, 3, 0, BI_BITFIELDS},
    };
    for (const Kind& kind : kinds) seeds.push_back(BitmapFile(kind));
    return seeds;
}

// The places of the header fields, by header kind, and values that lie.
struct Field {
    size_t at, bytes;
};
const Field kWindowsFields[] = {{2, 4}, {10, 4}, {14, 4}, {18, 4}, {22, 4}, {26, 2},
                                {28, 2}, {30, 4}, {34, 4}, {46, 4}};
const Field kCoreFields[] = {{2, 4}, {10, 4}, {14, 4}, {18, 2}, {20, 2}, {22, 2}, {24, 2}};

std::string Mutated(CRandomInput& random, std::string file) {
    const uint32_t lies[] = {0,   1,   2,   3,    4,    8,      12,     16,         24,         32,
                             40,  64,  108, 124,  255,  256,    257,    0xFFFF,     0x10000,    0x7FFFFFFF,
                             0x80000000, 0xFFFFFFFF, 0x40000000, 0x3FFFFFFF, static_cast<uint32_t>(file.size()),
                             static_cast<uint32_t>(file.size() + 1)};
    for (size_t changes = 1 + random.Below(2); changes > 0 && file.size() >= 26; --changes) {
        switch (random.Below(4)) {
        case 0:
            file = random.Mutate(file);
            break;
        case 1: {  // pixel data cut short
            const size_t offset = Read32(file, 10);
            file.resize(offset < file.size() ? offset + random.Below(file.size() - offset) : random.Below(file.size()));
            break;
        }
        default: {  // a header field that lies
            const bool core = Read32(file, 14) == 12;
            const Field field = core ? kCoreFields[random.Below(7)] : kWindowsFields[random.Below(10)];
            uint32_t value = lies[random.Below(sizeof lies / sizeof lies[0])];
            if (random.OneIn(3)) value = Read32(file, field.at) + 1 - random.Below(3);
            Put(file, field.at, value, field.bytes);
        }
        }
    }
    return file;
}

// What drawing reads of the pixels the header declares (past 2^64 as the
// most there is).
uint64_t DeclaredPixelBytes(const BITMAPINFOHEADER& h) {
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return h.biSizeImage;
    const uint64_t row = RowBytes(h.biWidth, h.biBitCount);
    return row > UINT64_MAX / static_cast<uint64_t>(h.biHeight) ? UINT64_MAX : row * h.biHeight;
}

// Draws, renders and copies the picture every way the wizard does.
void UseEveryWay(const CDIB& dib) {
    CCanvas canvas(8, 8, RGB(1, 2, 3));
    dib.Draw(canvas.Dc(), 0, 0);
    dib.Draw(canvas.Dc(), 0, 0, 8, 8, 0, 0, dib.GetWidth(), dib.GetHeight());
    CDibPalette palette;
    EXPECT_EQ(palette.Create(dib) != FALSE, CDIB::ColorCount(&dib.GetInfo()->bmiHeader) > 0);
    CDIB target;
    dib.CopyBits(&target, 0, 0, 4, 4, 0, 0, 7);
}

// The picture loaded from the file as resource id lies within its bytes.
void ExpectWithinTheFile(const CDIB& dib, const CDibResources& resources, UINT id, const std::string& file) {
    const BITMAPINFOHEADER& header = dib.GetInfo()->bmiHeader;
    ASSERT_GT(header.biWidth, 0);
    ASSERT_GT(header.biHeight, 0);
    EXPECT_EQ(GlobalSize(GlobalHandle(dib.GetInfo())), CDIB::kInfoSize);
    // The colours it declares are in the info block, and were in the file.
    const DWORD colors = CDIB::ColorCount(&header);
    ASSERT_LE(colors, 256u) << "biClrUsed " << header.biClrUsed << ", " << header.biBitCount << " bits";
    const uint64_t headerSize = Read32(file, 14);
    // Bit fields: three masks where the colours would be, no colours.
    const bool bitFields = headerSize != 12 && header.biCompression == BI_BITFIELDS;
    const uint64_t tableEnd = bitFields ? 14 + std::max<uint64_t>(headerSize, 52)
                                        : 14 + headerSize + colors * (headerSize == 12 ? 3 : 4);
    ASSERT_LE(tableEnd, file.size());
    // The pixels it declares are all in the file, at its pixel offset.
    const uint64_t offset = Read32(file, 10);
    const uint64_t pixelBytes = DeclaredPixelBytes(header);
    ASSERT_LE(offset, file.size());
    ASSERT_LE(pixelBytes, file.size() - offset) << header.biWidth << " x " << header.biHeight << ", "
                                                << header.biBitCount << " bits, compression "
                                                << header.biCompression;
    if (header.biBitCount == 8 && header.biCompression == BI_RGB) {
        EXPECT_EQ(dib.GetPixelAddress(0, header.biHeight - 1), resources.Bytes(id) + offset);
    }

    UseEveryWay(dib);
    CSprite sprite;
    ASSERT_TRUE(sprite.Load(id));
    CDIB target;
    ASSERT_TRUE(target.Create(8, 8));
    sprite.SetPosition(-1, -2);
    sprite.Render(&target, nullptr);
    CDialogSprite copy;
    EXPECT_EQ(copy.CopySprite(&sprite, nullptr) != FALSE, header.biBitCount == 8 && header.biCompression == BI_RGB);

    // The same header and pixels again, each at the very end of readable
    // memory: drawing reads nothing past what they declare.
    const std::string table = file.substr(14, static_cast<size_t>(tableEnd - 14));
    const CGuardedBytes info(table.data(), table.size());
    const CGuardedBytes pixels(file.data() + offset, static_cast<size_t>(pixelBytes));
    ASSERT_TRUE(info.Data() && pixels.Data());
    CDialogSprite guarded;
    ASSERT_TRUE(guarded.Create(reinterpret_cast<const BITMAPINFO*>(info.Data()), pixels.Data()));
    UseEveryWay(guarded);
    guarded.Render(&target, nullptr);
}

// One mutated file, loaded as resource id: the promises of the loader.
// Whether it loaded.
bool ExpectSoundLoad(const CDibResources& resources, UINT id, const std::string& file) {
    CDIB dib;
    if (dib.Load(id)) {
        ExpectWithinTheFile(dib, resources, id, file);
        return true;
    }
    // The picture before is kept.
    EXPECT_EQ(dib.GetWidth(), 16);
    EXPECT_EQ(dib.GetHeight(), 16);
    EXPECT_NE(dib.GetPixelAddress(15, 15), nullptr);
    return false;
}

TEST(DIBRandomTest, RandomlyMutatedBitmapFilesFailToLoadOrLoadWithinTheirBytes) {
    CRandomInput random(22044);
    const std::vector<std::string> seeds = Seeds();
    for (const std::string& seed : seeds) ASSERT_GT(seed.size(), 26u);
    const int count = CRandomInput::Cases(2000);
    int loaded = 0;
    // Resource ids have 16 bits: a longer run takes several libraries.
    const int batch = 1000;
    for (int first = 0; first < count; first += batch) {
        std::vector<std::string> files;
        for (int i = first; i < count && i < first + batch; ++i)
            files.push_back(Mutated(random, seeds[random.Below(seeds.size())]));
        const CDibResources resources(files);
        ASSERT_NE(resources.Module(), nullptr) << resources.Error();
        for (size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(random.Trace(first + static_cast<int>(i)));
            loaded += ExpectSoundLoad(resources, CDibResources::kFirstId + static_cast<UINT>(i), files[i]);
        }
    }
    // Enough of the cases are pictures to draw, not only refusals.
    EXPECT_GT(loaded, count / 5);
}

// The unmutated seeds all load, so the random cases start from pictures
// the loader takes.
TEST(DIBRandomTest, EverySeedBitmapLoads) {
    const std::vector<std::string> seeds = Seeds();
    const CDibResources resources(seeds);
    ASSERT_NE(resources.Module(), nullptr) << resources.Error();
    for (size_t i = 0; i < seeds.size(); ++i) {
        SCOPED_TRACE("seed " + std::to_string(i));
        CDIB dib;
        ASSERT_TRUE(dib.Load(CDibResources::kFirstId + static_cast<UINT>(i)));
        EXPECT_NE(dib.GetWidth(), 16);
        EXPECT_TRUE(ExpectSoundLoad(resources, CDibResources::kFirstId + static_cast<UINT>(i), seeds[i]));
    }
}

}  // namespace
