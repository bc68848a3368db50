// Files a filter must not make a picture of: empty, cut short, lying in
// their headers, too large; and seeded random damage to real files. The
// pure pieces also get the bytes at the very end of readable memory, so a
// read past the file faults.
#include <gtest/gtest.h>

#include <objbase.h>
#include <cstring>
#include <random>
#include <sstream>
#include "outside/filters/FileBytes.h"
#include "outside/filters/MetafileCheck.h"
#include "outside/filters/RasterDecode.h"
#include "tests/outside/FilterCopy.h"

namespace {

// These lists drive both the cut-short test and the random damage. A fixture added here must give
// a picture when whole and none once its last two bytes are gone, so a format whose tail can be
// lost without harm does not belong.
const char* const kRasterFiles[] = {"quarters.bmp", "quarters-os2.bmp", "quarters-rle8.bmp", "quarters.png",
                                    "quarters.gif", "quarters.tif",     "quarters.jpg"};
const char* const kMetaFiles[] = {"quarters.wmf", "quarters-plain.wmf", "plain-dib.wmf"};

std::string Bytes(const char* fixture) { return ReadFileText(FilterFixture(fixture)); }

// Low byte first, as BMP, GIF, TIFF files marked little-endian and WMF store numbers: 30000 is
// 0x7530 and goes in as 30 75. The string is changed in place and never grows, so at + 1 must lie
// inside it.
void PutWord(std::string& bytes, size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}
void PutDword(std::string& bytes, size_t at, unsigned long value) {
    PutWord(bytes, at, value & 0xFFFF);
    PutWord(bytes, at + 2, value >> 16);
}
// PNG keeps its numbers high byte first: 30000 goes in as 00 00 75 30.
void PutBigDword(std::string& bytes, size_t at, unsigned long value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i) & 0xFF);
}

// A PNG chunk's CRC made right again after a change, so the decoder
// believes the lie.
void FixPngCrc(std::string& bytes, size_t chunk) {
    // Only the lowest byte of the chunk's four-byte length is read, so this holds for chunks of
    // under 256 data bytes. The cases pass 8, the header chunk right after the signature, whose
    // length is 13.
    const size_t length = static_cast<unsigned char>(bytes[chunk + 3]);
    unsigned long crc = 0xFFFFFFFF;
    // The CRC covers the chunk's type and data but not its length field. For the header chunk at 8
    // that is bytes 12 to 28, and the result goes in at 29.
    for (size_t i = chunk + 4; i < chunk + 8 + length; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    PutBigDword(bytes, chunk + 8 + length, crc ^ 0xFFFFFFFF);
}

// Bytes placed so that the first byte after them cannot be read.
class CGuardedBytes {
public:
    // The size is rounded up to whole pages and one page is added, so that even empty input has
    // readable memory before the barrier. With pages of 4096, 5000 bytes give 12288 readable ones
    // and the data starts at 7288, ending exactly where the no-access page begins. For empty input
    // Data() is not null but points at the barrier itself, so reading even one byte faults.
    explicit CGuardedBytes(const std::string& bytes) {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        const size_t page = system.dwPageSize;
        const size_t readable = (bytes.size() + page - 1) / page * page + page;
        m_base = static_cast<unsigned char*>(VirtualAlloc(nullptr, readable + page, MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(m_base + readable, page, PAGE_NOACCESS, &old);
        m_data = m_base + readable - bytes.size();
        std::memcpy(m_data, bytes.data(), bytes.size());
    }
    // MEM_RELEASE takes only the address VirtualAlloc gave, with size 0. That is why m_base is
    // kept beside m_data, which usually points into the middle of the region.
    ~CGuardedBytes() { VirtualFree(m_base, 0, MEM_RELEASE); }
    // A copy would release the same region a second time.
    CGuardedBytes(const CGuardedBytes&) = delete;
    CGuardedBytes& operator=(const CGuardedBytes&) = delete;
    const unsigned char* Data() const { return m_data; }

private:
    unsigned char* m_base = nullptr;
    unsigned char* m_data = nullptr;
};

class FilterBadInputTest : public ::testing::Test {
protected:
    // COM is set up per thread, so both calls must run on the thread that runs the tests. The pair
    // brackets the whole suite rather than each test.
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { CoUninitialize(); }

    // The bytes as a file through the filter's ImportGr, and straight
    // through its pure piece at the end of readable memory. True when
    // either made a picture.
    bool MakesAPicture(const CFilterCopy& filter, bool raster, const std::string& bytes) {
        WriteFileText(file.Path(), bytes);
        CMetafile picture;
        RECT bounds{};
        // The return code is ignored on purpose: what counts is whether a real metafile came out,
        // and Import leaves the picture empty otherwise.
        filter.Import(file.Path(), picture, bounds);
        const CGuardedBytes guarded(bytes);
        bool decoded = false;
        if (raster) {
            RasterImage image;
            decoded = DecodeRaster(guarded.Data(), bytes.size(), image);
        } else {
            MetafileBytes found;
            decoded = CheckMetafileBytes(guarded.Data(), bytes.size(), found);
        }
        // Because of the "or", an EXPECT_FALSE on this result demands that both roads refuse the
        // bytes, while an EXPECT_TRUE is met by one of them.
        return static_cast<bool>(picture) || decoded;
    }

    CTempFile file{"picture.dat"};
};

TEST_F(FilterBadInputTest, EmptyAndCutShortFilesGiveNoPicture) {
    const CFilterCopy raster("rasterimport.flt"), meta("metaimport.flt");
    for (bool isRaster : {true, false}) {
        const CFilterCopy& filter = isRaster ? raster : meta;
        // The two arrays differ in length and so in type; copying them into vectors gives the
        // conditional one common type. The temporary vector lives until the loop ends.
        for (const char* fixture : isRaster ? std::vector<const char*>(std::begin(kRasterFiles), std::end(kRasterFiles))
                                            : std::vector<const char*>(std::begin(kMetaFiles), std::end(kMetaFiles))) {
            const std::string whole = Bytes(fixture);
            ASSERT_FALSE(whole.empty()) << fixture;
            // The undamaged file must pass first, or the refusals below would prove nothing about
            // the cut.
            EXPECT_TRUE(MakesAPicture(filter, isRaster, whole)) << fixture << " whole";
            // The short lengths end in or near the headers, the others in the body and just before
            // the end. A fixture must be longer than 20 bytes: for a shorter one substr would hand
            // back the whole file, and below 8 bytes the subtraction would wrap.
            for (size_t length : {size_t(0), size_t(1), size_t(8), size_t(20), whole.size() / 2, whole.size() - 8,
                                  whole.size() - 2}) {
                EXPECT_FALSE(MakesAPicture(filter, isRaster, whole.substr(0, length)))
                    << fixture << " cut to " << length << " of " << whole.size() << " bytes";
            }
        }
    }
}

// A header that claims more than the file holds.
struct LyingCase {
    const char* name;
    const char* fixture;
    // Chooses both the filter library and the pure piece, so it must match the fixture's kind.
    bool raster;
    // Changes a fresh copy of the fixture in place. A plain function pointer is enough because the
    // lambdas capture nothing.
    void (*lie)(std::string& bytes);
};

// Offsets are sums of the parts before the field. In a placeable WMF the 22-byte placeable header
// precedes the 18-byte standard one, so the first record is at 22 + 18; a plain one has it at 18.
// In plain-dib.wmf, 18 + 6 + 22 skips the header, the record's size and function, and its
// parameters; the bitmap's height is 8 bytes further on. The fixtures and these offsets must
// change together. In the PNG cases FixPngCrc comes last, since it must see the final bytes. The
// huge one claims 60000 by 60000, which at four bytes a pixel is 14.4 billion bytes, beyond 32
// bits.
const LyingCase kLies[] = {
    {"BMP rows: height x 100", "quarters.bmp", true, [](std::string& b) { PutDword(b, 22, 3000); }},
    {"BMP width x 1000", "quarters.bmp", true, [](std::string& b) { PutDword(b, 18, 41000); }},
    {"BMP pixels after the file", "quarters.bmp", true, [](std::string& b) { PutDword(b, 10, 100000); }},
    {"BMP OS/2 height", "quarters-os2.bmp", true, [](std::string& b) { PutWord(b, 20, 30000); }},
    {"BMP RLE size", "quarters-rle8.bmp", true, [](std::string& b) { PutDword(b, 34, 1000000); }},
    {"PNG height", "quarters.png", true, [](std::string& b) { PutBigDword(b, 20, 30000), FixPngCrc(b, 8); }},
    {"PNG huge", "quarters.png", true,
     [](std::string& b) { PutBigDword(b, 16, 60000), PutBigDword(b, 20, 60000), FixPngCrc(b, 8); }},
    {"GIF image taller than its screen", "quarters.gif", true, [](std::string& b) { PutWord(b, 40, 30000); }},
    {"GIF screen and image taller", "quarters.gif", true, [](std::string& b) { PutWord(b, 8, 30000), PutWord(b, 40, 30000); }},
    {"TIFF directory after the file", "quarters.tif", true, [](std::string& b) { PutDword(b, 4, 100000); }},
    {"JPEG end marker gone", "quarters.jpg", true, [](std::string& b) { b[b.size() - 1] = 0; }},
    {"WMF size in the header", "quarters.wmf", false, [](std::string& b) { PutDword(b, 22 + 6, 100000); }},
    {"WMF first record's size", "quarters.wmf", false, [](std::string& b) { PutDword(b, 22 + 18, 100000); }},
    {"WMF record of size 0", "quarters-plain.wmf", false, [](std::string& b) { PutDword(b, 18, 0); }},
    {"WMF no end record", "quarters-plain.wmf", false, [](std::string& b) { PutWord(b, b.size() - 2, 0x0102); }},
    {"WMF bitmap taller than its record", "plain-dib.wmf", false,
     [](std::string& b) { PutDword(b, 18 + 6 + 22 + 8, 3000); }},
    {"WMF bitmap colours beyond its record", "plain-dib.wmf", false,
     [](std::string& b) { PutDword(b, 18 + 6 + 22 + 32, 100000); }},
    {"WMF placeable rectangle empty", "quarters.wmf", false, [](std::string& b) { PutWord(b, 10, 0); }},
};

TEST_F(FilterBadInputTest, AHeaderClaimingMoreThanTheFileHasGivesNoPicture) {
    const CFilterCopy raster("rasterimport.flt"), meta("metaimport.flt");
    for (const auto& c : kLies) {
        std::string bytes = Bytes(c.fixture);
        c.lie(bytes);
        EXPECT_FALSE(MakesAPicture(c.raster ? raster : meta, c.raster, bytes)) << c.name;
    }
}

TEST_F(FilterBadInputTest, AFileLargerThanTheLimitGivesNoPicture) {
    for (const char* name : {"rasterimport.flt", "metaimport.flt"}) {
        const CFilterCopy filter(name);
        // A real picture at the start of a file one byte over the limit.
        const std::string start = Bytes(std::string(name) == "rasterimport.flt" ? "quarters.png" : "quarters.wmf");
        WriteFileText(file.Path(), start);
        {
            // Opened without sharing, so the handle must be closed by the end of this block before
            // the filter can open the file.
            const CFileHandle handle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            LARGE_INTEGER size;
            size.QuadPart = static_cast<LONGLONG>(kMaxPictureFileBytes) + 1;
            ASSERT_TRUE(SetFilePointerEx(handle.Get(), size, nullptr, FILE_BEGIN));
            // Moves the end of the file out to the pointer, which spares the test a buffer of that
            // size.
            ASSERT_TRUE(SetEndOfFile(handle.Get()));
        }
        CMetafile picture;
        RECT bounds{};
        filter.Import(file.Path(), picture, bounds);
        EXPECT_FALSE(picture) << name;
        DeleteFileA(file.c_str());
    }
}

TEST_F(FilterBadInputTest, AMissingFileOrAnUnterminatedPathGivesNoPicture) {
    const CFilterCopy filter("metaimport.flt");
    CMetafile picture;
    RECT bounds{};
    filter.Import(file.Folder() + "\\absent.wmf", picture, bounds);
    EXPECT_FALSE(picture);
    using ImportGrFn = int(__stdcall*)(HDC, const unsigned char*, unsigned char*, HGLOBAL);
    // Called directly, because CFilterCopy::Import zero-fills its block and so always ends the
    // path.
    const auto importGr = AfxGetProc<ImportGrFn>(filter.Module(), "ImportGr");
    unsigned char block[140];
    // All 140 bytes are letters, so no zero ends the path anywhere in the block.
    std::memset(block, 'a', sizeof block);
    unsigned char pictureBlock[24] = {};
    EXPECT_NE(importGr(nullptr, block, pictureBlock, nullptr), 0);
    // The first four bytes are where Import reads the metafile handle; they must still be zero
    // after the failure.
    EXPECT_EQ(std::memcmp(pictureBlock, "\0\0\0\0", 4), 0);
    EXPECT_NE(importGr(nullptr, nullptr, pictureBlock, nullptr), 0);
    EXPECT_NE(importGr(nullptr, block, nullptr, nullptr), 0);
}

// Random damage to real files: a few bytes changed (most often in the
// headers), sometimes the file cut short too. Whatever comes out is no
// picture or a real metafile that plays; nothing crashes.
TEST_F(FilterBadInputTest, SeededRandomDamageNeverCrashesAndGivesRealMetafilesOnly) {
    const unsigned kSeed = 20141;
    const int kCasesPerFile = 120;
    // The generator's sequence is fixed by the standard, and plain remainders are used instead of
    // distributions, whose results may differ between libraries. An added or removed draw shifts
    // every later case.
    std::mt19937 random(kSeed);
    const CFilterCopy raster("rasterimport.flt"), meta("metaimport.flt");
    std::vector<std::pair<const char*, bool>> files;
    for (const char* f : kRasterFiles) files.emplace_back(f, true);
    for (const char* f : kMetaFiles) files.emplace_back(f, false);
    for (const auto& [fixture, isRaster] : files) {
        const std::string whole = Bytes(fixture);
        for (int n = 0; n < kCasesPerFile; ++n) {
            std::string bytes = whole;
            std::ostringstream damage;
            const int changes = 1 + static_cast<int>(random() % 8);
            for (int k = 0; k < changes; ++k) {
                // About half the changes are confined to the first 64 bytes; the rest may fall
                // anywhere, headers included.
                const size_t span = random() % 2 ? std::min<size_t>(bytes.size(), 64) : bytes.size();
                const size_t at = random() % span;
                const char value = static_cast<char>(random() % 4 == 0 ? 0xFF : random());
                bytes[at] = value;
                damage << " [" << at << "]=" << (static_cast<unsigned>(value) & 0xFF);
            }
            if (random() % 4 == 0) {
                // The new length runs from 0 to one less than the old, so an empty file can come
                // up here too.
                bytes.resize(random() % bytes.size());
                damage << " cut to " << bytes.size();
            }
            SCOPED_TRACE("seed " + std::to_string(kSeed) + ", " + fixture + " case " + std::to_string(n) + ":" +
                         damage.str());
            WriteFileText(file.Path(), bytes);
            CMetafile picture;
            RECT bounds{};
            (isRaster ? raster : meta).Import(file.Path(), picture, bounds);
            const CGuardedBytes guarded(bytes);
            if (isRaster) {
                RasterImage image;
                // Either answer is fine for damaged bytes; the call is made so that a read past
                // the end faults.
                DecodeRaster(guarded.Data(), bytes.size(), image);
            } else {
                MetafileBytes found;
                CheckMetafileBytes(guarded.Data(), bytes.size(), found);
            }
            if (!picture) continue;
            // A raster picture's bounds start at the origin and have a real size. A metafile's
            // come out of a header that may itself be damaged, so they are not checked.
            if (isRaster) {
                EXPECT_EQ(bounds.left, 0);
                EXPECT_EQ(bounds.top, 0);
                EXPECT_GT(bounds.right, 0);
                EXPECT_GT(bounds.bottom, 0);
            }
            // Bounds without a positive width fall back to a 400 by 300 window.
            const RECT window = bounds.right > bounds.left ? bounds : RECT{0, 0, 400, 300};
            // PlayIntoPixels returns an empty vector when its bitmap or device context fails, so a
            // count of 4096 shows that the picture was played.
            EXPECT_EQ(PlayIntoPixels(picture.Get(), window, 64, 64).size(), 64u * 64u);
        }
    }
}

}  // namespace
