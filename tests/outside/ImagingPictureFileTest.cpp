// The imaging control's picture reader: bitmaps of every header kind and
// depth it knows and PNG files, read right; then cut short, lying and
// randomly mutated files, which fail the acquisition (or are read), never
// read beyond their bytes and never crash.
#include <windows.h>
#include <gtest/gtest.h>
#include <cstring>
#include "outside/imagectl/PictureReader.h"
#include "tests/outside/ImagingFixture.h"
#include "tests/support/GuardedBytes.h"
#include "tests/support/RandomInput.h"

namespace imaging {
namespace {

using Bytes = std::vector<unsigned char>;

// Writes over two bytes already in the buffer, low byte first as bitmap headers store them: 0x1234
// becomes 34 12. The buffer must already reach past the field, since at() throws instead of
// growing it.
void Put16(Bytes& b, size_t at, unsigned v) {
    b.at(at) = static_cast<unsigned char>(v);
    b.at(at + 1) = static_cast<unsigned char>(v >> 8);
}
// Also takes negative values cast to unsigned long: a height of -5 goes in as fb ff ff ff, which a
// reader of signed fields sees as -5 again.
void Put32(Bytes& b, size_t at, unsigned long v) {
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<unsigned char>(v >> (8 * i));
}
// PNG lengths, sizes and checksums, and the checksum that ends a zlib stream, are stored high byte
// first, unlike the fields of a bitmap.
void Append32BigEndian(Bytes& b, unsigned long v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The colour a test picture has at a place: few enough for any palette
// depth when taken modulo its size.
COLORREF Sample(int x, int y) { return RGB((x * 37) & 255, (y * 53) & 255, ((x + y) * 29) & 255); }

// A bitmap built by this test: header of headerSize bytes (12 core, 40,
// 108, 124), bits 1/4/8 through a palette of Sample colours, 24 or 32
// direct (32 with bit fields when bitFields). Expected colours beside.
struct BuiltBmp {
    Bytes bytes;
    // Rows here run top-down whatever the order in the file, so one comparison serves both orders.
    Pixels expected;
};

// A 12-byte header has no way to say top-down, so topDown must be false with it; bitFields is
// meant for 32 bits only.
BuiltBmp BuildBmp(unsigned long headerSize, unsigned bits, int width, int height, bool topDown, bool bitFields) {
    BuiltBmp built;
    const size_t paletteCount = bits <= 8 ? (1u << bits) : 0;
    const size_t entry = headerSize == 12 ? 3 : 4;
    // The 40-byte header has no room for masks, so they follow it and push the rows 12 bytes on.
    // The longer headers hold them inside, at the same file offset, 54.
    const size_t masks = bitFields && headerSize == 40 ? 12 : 0;
    const size_t offBits = 14 + headerSize + masks + paletteCount * entry;
    // Rows are padded to whole groups of four bytes: 7 pixels of 24 bits take 21 bytes and a
    // stride of 24; 33 pixels of 1 bit take a stride of 8.
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    Bytes& b = built.bytes;
    // The zero fill matters later: palette indices are ORed into the rows, and row padding, unused
    // header fields and the fourth byte of an entry or pixel are left as they are here.
    b.assign(offBits + stride * height, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<unsigned long>(b.size()));
    Put32(b, 10, static_cast<unsigned long>(offBits));
    Put32(b, 14, headerSize);
    if (headerSize == 12) {
        Put16(b, 18, static_cast<unsigned>(width));
        Put16(b, 20, static_cast<unsigned>(height));
        Put16(b, 22, 1);
        Put16(b, 24, bits);
    } else {
        Put32(b, 18, static_cast<unsigned long>(width));
        Put32(b, 22, static_cast<unsigned long>(topDown ? -height : height));
        Put16(b, 26, 1);
        Put16(b, 28, bits);
        Put32(b, 30, bitFields ? BI_BITFIELDS : BI_RGB);
        Put32(b, 34, static_cast<unsigned long>(stride * height));
        if (bitFields) {  // 0x00RRGGBB as three masks, in the header or after it
            Put32(b, 54, 0x00ff0000);
            Put32(b, 58, 0x0000ff00);
            Put32(b, 62, 0x000000ff);
        }
    }
    std::vector<COLORREF> palette;
    for (size_t i = 0; i < paletteCount; ++i) {
        // The red part is i * 37 modulo 256, and 37 is odd, so all 256 entries of the deepest
        // palette differ and a wrongly read index shows as a wrong colour.
        palette.push_back(Sample(static_cast<int>(i), static_cast<int>(i * 3)));
        const size_t at = 14 + headerSize + i * entry;
        b[at] = GetBValue(palette[i]);
        b[at + 1] = GetGValue(palette[i]);
        b[at + 2] = GetRValue(palette[i]);
    }
    built.expected.width = width;
    built.expected.height = height;
    for (int y = 0; y < height; ++y) {
        // In a bottom-up file the top row comes last: with height 5, row 0 starts four strides
        // after offBits.
        const size_t row = offBits + static_cast<size_t>(topDown ? y : height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            COLORREF colour = Sample(x, y);
            if (bits <= 8) {
                const unsigned index = static_cast<unsigned>(x * 7 + y * 3) % paletteCount;
                colour = palette[index];
                const unsigned perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits. With 4 bits, x = 0 gives shift 4
                // and x = 1 gives shift 0; with 1 bit, x = 9 lands in the second byte at shift 6.
                const unsigned shift = 8 - bits * (1 + x % perByte);
                b[row + x / perByte] |= static_cast<unsigned char>(index << shift);
            } else {
                unsigned char* p = &b[row + x * (bits / 8)];
                p[0] = GetBValue(colour);
                p[1] = GetGValue(colour);
                p[2] = GetRValue(colour);
            }
            built.expected.colours.push_back(colour);
        }
    }
    return built;
}

// Bitwise CRC-32, lowest bit first. The result is returned without the final inversion, which
// AppendChunk applies.
unsigned long Crc32(const unsigned char* data, size_t size, unsigned long crc = 0xffffffff) {
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction turns the low bit into a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320ul & (0ul - (crc & 1)));
    }
    return crc;
}

// A chunk is length, type, data, checksum. The length counts the data alone, while the checksum
// covers type and data, hence start is taken after the length is written.
void AppendChunk(Bytes& png, const char* type, const Bytes& data) {
    Append32BigEndian(png, static_cast<unsigned long>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Append32BigEndian(png, Crc32(&png[start], png.size() - start) ^ 0xffffffff);
}

// An 8-bit RGB PNG of Sample colours, its pixel data in stored (not
// compressed) deflate blocks.
Bytes BuildPng(int width, int height) {
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            raw.push_back(GetRValue(Sample(x, y)));
            raw.push_back(GetGValue(Sample(x, y)));
            raw.push_back(GetBValue(Sample(x, y)));
        }
    }
    // The two-byte zlib header; read as one big-endian number it must be a multiple of 31, and
    // 0x7801 is 31 * 991.
    Bytes z = {0x78, 0x01};
    // A stored block's length has 16 bits, so longer data is split. The test for at == 0 lets
    // empty data still produce its one final block, and the break then ends the loop, as at would
    // stay 0.
    for (size_t at = 0; at < raw.size() || at == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        // The lowest bit marks the final block and the next two, both 0, mean stored. The rest of
        // the byte is padding, as a stored block's length starts on a byte boundary.
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<unsigned char>(n));
        z.push_back(static_cast<unsigned char>(n >> 8));
        z.push_back(static_cast<unsigned char>(~n));
        z.push_back(static_cast<unsigned char>(~n >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
        if (last) break;
    }
    // Adler-32 over the unpacked bytes, filter bytes included: a is one plus their sum, b the sum
    // of the successive values of a, both modulo 65521.
    unsigned long a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Append32BigEndian(z, (b << 16) | a);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    Append32BigEndian(header, static_cast<unsigned long>(width));
    Append32BigEndian(header, static_cast<unsigned long>(height));
    // Eight bits a channel, colour type 2 (RGB), then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", z);
    AppendChunk(png, "IEND", {});
    return png;
}

// Calls ReadBmp itself without the control, so it serves bitmaps only; PNG files are tested
// through AcquireFile.
bool ReadGuarded(const Bytes& bytes, Picture& picture) {
    const CGuardedBytes guarded(bytes.data(), bytes.size());
    return ReadBmp(guarded.Data(), guarded.Size(), picture);
}

void ExpectPicture(const Picture& picture, const Pixels& expected, const std::string& what) {
    // The sizes are settled first because the loop walks both pixel arrays with one index. A
    // failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(picture.width, expected.width) << what;
    ASSERT_EQ(picture.height, expected.height) << what;
    for (size_t i = 0; i < expected.colours.size(); ++i)
        if (picture.pixels[i] != expected.colours[i]) {
            // One report a picture is enough. The index is turned back into a place: 15 in a
            // picture 7 wide is x = 1, y = 2.
            ADD_FAILURE() << what << ": pixel " << i % expected.width << "," << i / expected.width;
            return;
        }
}

TEST(ImagingPictureReader, ReadsEveryHeaderKindAndDepthItKnows) {
    struct Kind {
        unsigned long header;
        unsigned bits;
        bool topDown;
        bool bitFields;
    };
    const Kind kinds[] = {{12, 1, false, false},  {12, 4, false, false},  {12, 8, false, false}, {12, 24, false, false},
                          {40, 1, false, false},  {40, 4, true, false},   {40, 8, false, false}, {40, 24, true, false},
                          {40, 32, false, false}, {40, 32, false, true},  {108, 8, false, false},
                          {108, 32, true, true},  {124, 24, false, false}, {124, 32, false, true}};
    for (const Kind& kind : kinds) {
        // With 1 bit a pixel, widths 1 and 7 leave a byte partly used, and 33 spills one pixel
        // into a second group of four bytes.
        for (const int width : {1, 7, 33}) {
            const std::string what = "header " + std::to_string(kind.header) + ", " + std::to_string(kind.bits) +
                                     " bits, width " + std::to_string(width) + (kind.topDown ? ", top-down" : "") +
                                     (kind.bitFields ? ", bit fields" : "");
            const BuiltBmp bmp = BuildBmp(kind.header, kind.bits, width, 5, kind.topDown, kind.bitFields);
            Picture picture;
            ASSERT_TRUE(ReadGuarded(bmp.bytes, picture)) << what;
            ExpectPicture(picture, bmp.expected, what);
        }
    }
}

TEST(ImagingPictureReader, HeadersThatLieOrFilesCutShortFail) {
    const BuiltBmp good = BuildBmp(40, 8, 9, 6, false, false);
    Picture picture;
    ASSERT_TRUE(ReadGuarded(good.bytes, picture));
    // Takes the bytes by value and a new Picture each time; a refused file must also leave that
    // Picture empty.
    const auto fails = [&](Bytes bytes, const char* what) {
        Picture unchanged;
        EXPECT_FALSE(ReadGuarded(bytes, unchanged)) << what;
        EXPECT_TRUE(unchanged.Empty()) << what;
    };
    // The good file has 1150 bytes. Its rows hold 9 pixel bytes and 3 of padding, so even a cut
    // that loses only the last padding must fail.
    for (size_t cut = 0; cut < good.bytes.size(); ++cut)
        fails(Bytes(good.bytes.begin(), good.bytes.begin() + cut), "cut short");
    // Each lie starts again from the good file and changes one field, so a failure can be put down
    // to that field.
    Bytes b = good.bytes;
    Put32(b, 18, 0x7fffffff);
    fails(b, "width beyond the file");
    b = good.bytes;
    // This is -2147483648 as a signed height, and its positive counterpart does not fit in 32
    // signed bits.
    Put32(b, 22, 0x80000000);
    fails(b, "height the most negative");
    b = good.bytes;
    Put32(b, 18, 0);
    fails(b, "no width");
    b = good.bytes;
    Put32(b, 10, static_cast<unsigned long>(b.size()));
    fails(b, "rows beyond the file");
    b = good.bytes;
    Put32(b, 10, 20);
    fails(b, "rows inside the header");
    b = good.bytes;
    // Offset 46 counts the palette entries used. BuildBmp leaves it 0, which stands for the full
    // 256 at this depth.
    Put32(b, 46, 257);
    fails(b, "more palette entries than the depth has");
    b = good.bytes;
    Put32(b, 46, 2);  // the pixels use indices beyond 1
    fails(b, "pixel beyond the palette");
    b = good.bytes;
    Put32(b, 2, static_cast<unsigned long>(b.size() + 1));
    fails(b, "file size larger than the file");
    b = good.bytes;
    Put32(b, 14, 64);
    fails(b, "unknown header size");
    b = good.bytes;
    Put32(b, 14, 0xfffffff0);
    fails(b, "header size wrapping around");
    b = good.bytes;
    Put16(b, 28, 16);
    fails(b, "depth not read");
    b = good.bytes;
    // RLE8 does belong with 8 bits a pixel, so depth and compression agree here and the refusal
    // must come from the compression itself.
    Put32(b, 30, BI_RLE8);
    fails(b, "compression not read");
    b = good.bytes;
    Put32(b, 34, 3);
    fails(b, "image size smaller than the rows");
    b = good.bytes;
    Put16(b, 26, 2);
    fails(b, "two planes");
    const BuiltBmp withFields = BuildBmp(40, 32, 4, 4, false, true);
    ASSERT_TRUE(ReadGuarded(withFields.bytes, picture));
    b = withFields.bytes;
    Put32(b, 54, 0x00ff00ff);
    fails(b, "a mask of two runs");
    b = withFields.bytes;
    Put32(b, 58, 0);
    fails(b, "an empty mask");
}

class ImagingPictureFileTest : public ImagingControlTest {
protected:
    // Acquires this file through the control's file source.
    long AcquireFile(COleDispatchDriver& control, const Bytes& bytes) {
        // The settings keep naming this one path, so rewriting the file is enough to give the same
        // control another picture. The name has no extension to tell a bitmap from a PNG.
        WriteFileText(m_picture, std::string(bytes.begin(), bytes.end()));
        return Acquire(control);
    }
    void SetUp() override {
        ImagingControlTest::SetUp();
        m_picture = Folder() + "\\picture";
        SetSource("Kind=file\r\nFile=" + m_picture + "\r\n");
    }
    std::string m_picture;
};

TEST_F(ImagingPictureFileTest, BitmapAndPngFilesAreAcquiredWithTheirPixels) {
    COleDispatchDriver control = Create();
    // Both files hold Sample(x, y) directly, as 24 bits bypass the palette, so one loop checks the
    // two.
    for (const Bytes& file : {BuildBmp(40, 24, 13, 7, false, false).bytes, BuildPng(13, 7)}) {
        ASSERT_EQ(AcquireFile(control, file), 0);
        const std::string saved = Folder() + "\\saved.bmp";
        ASSERT_EQ(Save(control, saved, 6, 24), 0);
        SavedBitmap bmp;
        ASSERT_TRUE(ReadSavedBitmap(saved, bmp));
        ASSERT_EQ(bmp.pixels.width, 13);
        ASSERT_EQ(bmp.pixels.height, 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x) ASSERT_EQ(bmp.pixels.At(x, y), Sample(x, y)) << x << "," << y;
    }
}

TEST_F(ImagingPictureFileTest, RandomlyMutatedBitmapAndPngFilesFailOrAreReadWithoutCrashing) {
    // The fixed seed makes a run repeatable, and the trace set in each round goes with any failure
    // message.
    CRandomInput random(22041);
    COleDispatchDriver control = Create();
    const Bytes bitmaps[] = {BuildBmp(40, 8, 11, 5, false, false).bytes, BuildBmp(12, 4, 9, 4, false, false).bytes,
                             BuildBmp(124, 32, 6, 3, true, true).bytes, BuildBmp(40, 1, 17, 3, false, false).bytes};
    const Bytes png = BuildPng(9, 5);
    const auto pick = [&](size_t n) { return random.Below(n); };
    const unsigned long extremes[] = {0, 1, 0x7fffffff, 0x80000000, 0xffffffff, 0xffff, 54, 0x10000};

    const int rounds = CRandomInput::Cases(300);
    for (int round = 0; round < rounds; ++round) {
        const bool isPng = round % 4 == 3;
        Bytes file = isPng ? png : bitmaps[pick(4)];
        // The headers end at the rows (bitmaps) or after the first chunk (PNG).
        const size_t headerEnd =
            isPng ? 8 + 25 : file[10] | (file[11] << 8);
        // Set only for cuts that must fail. A change elsewhere may leave a readable file, and so
        // may a cut in a bitmap's rows as far as this test is concerned.
        bool cutInHeader = false;
        switch (pick(4)) {
        case 0: {  // cut short
            const size_t cut = pick(file.size());
            cutInHeader = cut < headerEnd || isPng;  // a PNG cut loses its end
            file.resize(cut);
            break;
        }
        case 1:  // bytes changed anywhere
            for (size_t n = 1 + pick(4); n > 0; --n) file[pick(file.size())] = static_cast<unsigned char>(pick(256));
            break;
        case 2: {  // a header field set to an extreme
            // Taking 3 off keeps all four bytes inside the headers: for the PNG's 33 header bytes
            // the last start is 29, which writes up to byte 32.
            const size_t at = pick(std::min<size_t>(headerEnd, file.size()) - 3);
            Put32(file, at, extremes[pick(8)]);
            break;
        }
        default:  // a header field off by a little
            // The sum wraps within the byte, so 255 plus 1 becomes 0.
            file[pick(std::min<size_t>(headerEnd, file.size()))] += static_cast<unsigned char>(1 + pick(3));
        }
        SCOPED_TRACE(random.Trace(round));
        const long result = AcquireFile(control, file);
        EXPECT_TRUE(result == 0 || result == 4) << result;
        if (cutInHeader) {
            EXPECT_NE(result, 0) << "cut short at " << file.size();
        }
        if (!isPng) {
            Picture picture;
            // The result is ignored on purpose, since a mutated file may be read or refused; the
            // call is there for the reads it makes.
            ReadGuarded(file, picture);  // no read beyond the bytes
        }
    }
}

}  // namespace
}  // namespace imaging
