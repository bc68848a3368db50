// Pictures read from their files (bitmaps turned into PNG), sized and
// shrunk to a width, put into documents; broken picture files refused.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "outside/wordhost/RtfFault.h"
#include "outside/wordhost/RtfLayout.h"
#include "outside/wordhost/RtfPicture.h"
#include "outside/wordhost/RtfWriter.h"
#include "tests/outside/wordhost/RtfTestFiles.h"
#include "tests/support/TestFiles.h"

namespace wordhost_test {
namespace {

using namespace std::string_literals;

// Two digits make one byte, so "89" gives 0x89; an odd digit at the end is dropped. A pair that
// does not start with a hex digit makes std::stoi throw.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// 3 by 2, every pixel 0x0000C8.
const std::string kPng = FromHex(
    "89504e470d0a1a0a0000000d49484452000000030000000208020000001216f14d0000000f4944415478da6360603801433016002a"
    "4404b19c7ceaca0000000049454e44ae426082");
// 3 wide, 2 high, after an application segment.
const std::string kJpeg = "\xFF\xD8\xFF\xE0\x00\x04" "ab" "\xFF\xC0\x00\x11\x08\x00\x02\x00\x03\x03"s + std::string(9, '\x01') + "\xFF\xD9";
// One inch by half an inch at 1440 units an inch.
const std::string kMetafileBody = "\x01\x00\x09\x00\x00\x03\x0c\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00"s;
// Needs kMetafileBody built first, which holds because it is defined above in the same file. The s
// suffix keeps the zero bytes, where a plain literal would end at the first one.
const std::string kMetafile = "\xD7\xCD\xC6\x9A\x00\x00\x00\x00\x00\x00\xA0\x05\xD0\x02\xA0\x05\x00\x00\x00\x00\x00\x00"s + kMetafileBody;

// Width and height are pixels for PNG and JPEG but hundredths of a millimetre for the metafile, so
// one inch is 2540. Twips are 1440 to the inch; a pixel counts as 15 of them, so 3 by 2 pixels
// give 45 by 30.
struct CKindCase {
    const char* name;
    std::string bytes;
    CRtfPicture::Kind kind;
    long width, height, widthTwips, heightTwips;
    std::string data;
};

TEST(RtfPicture, KindsAndSizesOfPictureFiles) {
    const CKindCase cases[] = {
        {"PNG", kPng, CRtfPicture::Kind::Png, 3, 2, 45, 30, kPng},
        {"JPEG", kJpeg, CRtfPicture::Kind::Jpeg, 3, 2, 45, 30, kJpeg},
        {"placeable metafile, its header left out", kMetafile, CRtfPicture::Kind::Metafile, 2540, 1270, 1440, 720, kMetafileBody},
    };
    for (const CKindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CRtfPicture picture = ReadPicture(c.bytes);
        EXPECT_EQ(picture.kind, c.kind);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.widthTwips, c.widthTwips);
        EXPECT_EQ(picture.heightTwips, c.heightTwips);
        EXPECT_EQ(picture.data, c.data);
    }
}

// Pixels are 0xRRGGBB, left to right from the top row down, and there must be width times height
// of them.
struct CBitmapCase {
    const char* name;
    int width, height, bits;
    std::vector<unsigned long> pixels;
};

TEST(RtfPicture, BitmapsBecomePngThePlatformDecodesToTheSamePixels) {
    // The widths are chosen to need padding to four bytes: 3 pixels of 24 bits fill 9 bytes of 12,
    // 5 of 8 bits fill 5 of 8, and 9 of 1 bit run into a second byte of 4.
    const CBitmapCase cases[] = {
        {"24 bits, rows padded", 3, 2, 24, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000}},
        {"8 bits", 5, 3, 8, {1, 2, 3, 4, 5, 0xABCDEF, 0xABCDEF, 1, 2, 3, 0x808080, 0, 0, 0, 0}},
        {"1 bit, a width past a byte", 9, 2, 1, {0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const CBitmapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CRtfPicture picture = ReadPicture(BitmapFile(c.width, c.height, c.bits, c.pixels));
        EXPECT_EQ(picture.kind, CRtfPicture::Kind::Png);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        // The PNG is checked with a decoder other than the code that wrote it. A failed decode
        // leaves the pixels empty, so the last comparison fails.
        const CDecoded decoded = DecodeWithPlatform(picture.data);
        EXPECT_EQ(decoded.width, static_cast<unsigned>(c.width));
        EXPECT_EQ(decoded.height, static_cast<unsigned>(c.height));
        EXPECT_EQ(decoded.pixels, c.pixels);
    }
}

// Takes its own copy, so the shared constants stay whole. Changing a single byte keeps the rest of
// the file valid, and the refusal can then be tied to that one field.
std::string WithByte(std::string bytes, size_t at, char value) {
    bytes.replace(at, 1, 1, value);
    return bytes;
}

TEST(RtfPicture, BrokenPictureFilesAreRefusedSayingWhy) {
    // This file has 70 bytes: 54 of headers and two rows of 8, each 6 of colour and 2 of padding.
    // Losing its last byte loses just padding and must still be refused. The cases patch the pixel
    // offset at 10, width at 18, height at 22, bit count at 28 and compression at 30; an offset of
    // 127 points past the end.
    const std::string bitmap = BitmapFile(2, 2, 24, {1, 2, 3, 4});
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a picture file"},
        {"text", "hello", "not a picture file"},
        {"GIF", "GIF89a\x01\x00\x01\x00", "GIF"},
        {"PNG cut short", kPng.substr(0, 20), "cut short"},
        {"PNG of no size", WithByte(kPng, 19, 0), "size"},
        {"JPEG without a frame", "\xFF\xD8\xFF\xD9"s, "no frame header"},
        {"JPEG with a broken segment", "\xFF\xD8\xFF\xE0\x00\x04" "ab" "\x00\x00\x00\x00"s, "broken segment"},
        {"metafile of no size", kMetafile.substr(0, 10) + std::string(4, '\0') + kMetafile.substr(14), "no size"},
        {"metafile cut short", kMetafile.substr(0, 30), "cut short"},
        {"bitmap cut short", bitmap.substr(0, bitmap.size() - 1), "cut short"},
        {"bitmap header cut", bitmap.substr(0, 30), "cut short"},
        {"compressed bitmap", WithByte(bitmap, 30, 1), "compressed"},
        {"16-bit bitmap", WithByte(bitmap, 28, 16), "16 bits"},
        {"bitmap of no width", WithByte(WithByte(bitmap, 18, 0), 19, 0), "size"},
        {"huge bitmap", WithByte(WithByte(bitmap, 20, 0x7F), 24, 0x7F), "too large"},
        {"pixels past the file", WithByte(bitmap, 10, '\x7F'), "cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadPicture(c.bytes);
            // Reached when nothing was thrown. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const CRtfFault& fault) {
            EXPECT_NE(std::string(fault.what()).find(c.says), std::string::npos) << fault.what();
        }
    }
}

TEST(RtfPicture, ShrunkToTheWidthKeepingItsShape) {
    CRtfPicture picture = ReadPicture(kPng);
    // Two to one on purpose, while the pixels are three to two: a limit of 600 must give a height
    // of 300, where scaling by pixels would give 400. A limit of 0 means none, one wider than the
    // picture changes nothing, and at a limit of 1 the height of one half must come out as 1, not
    // 0.
    picture.widthTwips = 1500;
    picture.heightTwips = 750;
    const struct {
        long maxWidth;
        const char* words;
    } cases[] = {
        {0, "{\\pict\\pngblip\\picw3\\pich2\\picwgoal1500\\pichgoal750\r\n"},
        {3000, "{\\pict\\pngblip\\picw3\\pich2\\picwgoal1500\\pichgoal750\r\n"},
        {600, "{\\pict\\pngblip\\picw3\\pich2\\picwgoal600\\pichgoal300\r\n"},
        {1, "{\\pict\\pngblip\\picw3\\pich2\\picwgoal1\\pichgoal1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxWidth);
        const std::string written = WriteRtf(*PictureGroup(picture, c.maxWidth), "");
        EXPECT_EQ(written.substr(0, std::string(c.words).size()), c.words);
        // Shrinking changes the goal sizes alone; the picture's bytes stay as they were read.
        EXPECT_EQ(PictBytes(written), kPng);
    }
}

TEST(RtfPicture, PutInPlaceOfATagAndKeptWhenReadAgain) {
    CTempFile file("logo.bmp");
    WriteFileText(file.Path(), BitmapFile(4, 2, 24, {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF, 0, 0, 0xFFFFFF, 0xFFFFFF}));
    CRtfDocument document = CRtfDocument::FromBytes("{\\rtf1\\pard Logo: {\\b [[GR:Logo]]} end\\par}");
    // Put before the tag's first character, in its formatting; then the tag goes.
    const size_t at = document.Find(L"[[GR:Logo]]");
    // Four pixels by two are 60 by 30 twips, so a limit of 30 gives 30 by 15.
    InsertPicture(document, at, file.Path(), 30);
    // The position still holds because a picture adds no character to the text. The tag is 11
    // characters long.
    document.Replace(at, at + 11, L"");
    // Two spaces remain: the one before the bold group and the one after it.
    EXPECT_EQ(document.Text(), L"Logo:  end\n");
    const std::string bytes = document.Bytes();
    EXPECT_NE(bytes.find("{\\b {\\pict\\pngblip\\picw4\\pich2\\picwgoal30\\pichgoal15\r\n"), std::string::npos) << bytes;
    const CDecoded decoded = DecodeWithPlatform(PictBytes(bytes));
    EXPECT_EQ(decoded.pixels, (std::vector<unsigned long>{0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF, 0, 0, 0xFFFFFF, 0xFFFFFF}));
    EXPECT_EQ(CRtfDocument::FromBytes(bytes).Bytes(), bytes);
}

TEST(RtfPicture, AMissingOrBrokenFileLeavesTheDocument) {
    CTempFile file("broken.png");
    // Twelve bytes are enough to be known as a PNG but end before its size.
    WriteFileText(file.Path(), kPng.substr(0, 12));
    for (const std::string& path : {file.Folder() + "\\missing.bmp", file.Path()}) {
        SCOPED_TRACE(path);
        CRtfDocument document = CRtfDocument::FromBytes("{\\rtf1 x}");
        try {
            InsertPicture(document, 0, path, 0);
            ADD_FAILURE() << "inserted";
        } catch (const CRtfFault& fault) {
            // The fault must name the path, so that whoever reads it can tell which picture
            // failed.
            EXPECT_NE(std::string(fault.what()).find(path), std::string::npos) << fault.what();
        }
        EXPECT_EQ(document.Bytes(), "{\\rtf1 x}");
    }
}

}  // namespace
}  // namespace wordhost_test
