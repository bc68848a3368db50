/*
 * Turns the bytes of a picture file into a \pict group. ReadPicture chooses a parser by the
 * leading signature: PNG and JPEG bytes are kept whole and only searched for their size, a bitmap
 * is decoded and encoded again as PNG, and a metafile loses its placeable header. PictureGroup
 * then turns the result into control words and hex digits. Little and Big do no bounds check, so a
 * parser must test the length before it reads a field. Input that is refused here ends in a
 * CRtfFault.
 */
#include "outside/wordhost/RtfPicture.h"

#include <cstdint>
#include <vector>
#include "outside/wordhost/PngWriter.h"
#include "outside/wordhost/RtfFault.h"

namespace {

// Raster pictures carry no size an RTF reader uses: 96 dots an inch.
constexpr long kTwipsPerPixel = 15;
// Past this a bitmap is refused rather than decoded into memory.
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

// Least significant byte first, so the loop starts at the last byte: 34 12 gives 0x1234. The
// caller must know that at + bytes lies within b.
uint32_t Little(const std::string& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// Most significant byte first, as PNG and JPEG store numbers: 34 12 gives 0x3412.
uint32_t Big(const std::string& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

void Need(const std::string& b, size_t end, const char* what) {
    if (b.size() < end) throw CRtfFault(std::string(what) + " is cut short");
}

// The common end for pixel formats. With both sides held to 65535 the twips stay within a 32-bit
// long (65535 * 15 = 983025); a picture 200 pixels wide gets 3000 twips.
CRtfPicture Raster(CRtfPicture::Kind kind, std::string data, uint32_t width, uint32_t height) {
    if (width == 0 || height == 0 || width > 65535 || height > 65535) throw CRtfFault("the picture's size is not a picture's");
    CRtfPicture picture;
    picture.kind = kind;
    picture.data = std::move(data);
    picture.width = static_cast<long>(width);
    picture.height = static_cast<long>(height);
    picture.widthTwips = picture.width * kTwipsPerPixel;
    picture.heightTwips = picture.height * kTwipsPerPixel;
    return picture;
}

CRtfPicture Png(const std::string& b) {
    // Signature (8), chunk length (4), chunk type (4), width (4) and height (4) make the 24 bytes
    // read below.
    Need(b, 24, "the PNG file");
    if (b.compare(12, 4, "IHDR") != 0) throw CRtfFault("the PNG file does not begin with its header");
    return Raster(CRtfPicture::Kind::Png, b, Big(b, 16, 4), Big(b, 20, 4));
}

CRtfPicture Jpeg(const std::string& b) {
    // Starts past the two bytes of the start-of-image marker, at the first segment.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) throw CRtfFault("the JPEG file has a broken segment");
        const unsigned char marker = static_cast<unsigned char>(b[at + 1]);
        // Fill bytes of 0xFF may stand before a marker. Moving on by one makes the last of them
        // the segment's own 0xFF.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const size_t length = Big(b, at + 2, 2);
        // C0 to CF are frame headers, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding tables), which hold no size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            Need(b, at + 9, "the JPEG file");
            // After marker and length comes one byte of precision, then the height at at + 5 and
            // the width at at + 7, hence nine bytes in all.
            return Raster(CRtfPicture::Kind::Jpeg, b, Big(b, at + 7, 2), Big(b, at + 5, 2));
        }
        // After a start of scan comes compressed data, not segments to step over. The length
        // counts its own two bytes, so one below 2 is malformed; a length of 16 moves at on by 18.
        if (marker == 0xDA || length < 2) break;
        at += 2 + length;
    }
    throw CRtfFault("the JPEG file has no frame header");
}

CRtfPicture Metafile(const std::string& b) {
    // 22 bytes of placeable header and the 18 bytes of the metafile header that must follow it.
    Need(b, 22 + 18, "the metafile");
    // The box's corners are signed 16-bit numbers and may be negative: left -100 and right 1340
    // make a width of 1440. Without the cast, -100 would be read as 65436.
    const auto left = static_cast<int16_t>(Little(b, 6, 2)), top = static_cast<int16_t>(Little(b, 8, 2));
    const auto right = static_cast<int16_t>(Little(b, 10, 2)), bottom = static_cast<int16_t>(Little(b, 12, 2));
    const long inch = static_cast<long>(Little(b, 14, 2));
    const long w = static_cast<long>(right) - left, h = static_cast<long>(bottom) - top;
    if (inch <= 0 || w <= 0 || h <= 0) throw CRtfFault("the metafile's placeable header gives no size");
    CRtfPicture picture;
    picture.kind = CRtfPicture::Kind::Metafile;
    picture.data = b.substr(22);
    // inch is the number of units to an inch. With w = 2880 and inch = 1440 the width is 5080
    // hundredths of a millimetre and 2880 twips.
    picture.width = w * 2540 / inch;
    picture.height = h * 2540 / inch;
    picture.widthTwips = w * 1440 / inch;
    picture.heightTwips = h * 1440 / inch;
    // Whole-number division can reach zero: w = 1 with inch = 2000 gives 0 twips.
    if (picture.widthTwips <= 0 || picture.heightTwips <= 0) throw CRtfFault("the metafile is too small to show");
    return picture;
}

// Uncompressed bitmaps of 1, 4, 8, 24 or 32 bits, turned into PNG.
CRtfPicture Bitmap(const std::string& b) {
    Need(b, 14 + 40, "the bitmap file");
    const uint32_t offBits = Little(b, 10, 4);
    const uint32_t headerSize = Little(b, 14, 4);
    const auto signedWidth = static_cast<int32_t>(Little(b, 18, 4));
    const auto signedHeight = static_cast<int32_t>(Little(b, 22, 4));
    const uint32_t bits = Little(b, 28, 2);
    const uint32_t compression = Little(b, 30, 4);
    uint32_t colours = Little(b, 46, 4);
    if (headerSize < 40 || headerSize > b.size()) throw CRtfFault("the bitmap file's header is broken");
    if (compression != 0) throw CRtfFault("compressed bitmaps are not taken; save it uncompressed");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) throw CRtfFault("a bitmap of " + std::to_string(bits) + " bits a pixel is not taken");
    // A negative height is valid and means that the rows are stored top down; only zero and
    // INT32_MIN are refused.
    if (signedWidth <= 0 || signedHeight == 0 || signedHeight == INT32_MIN) throw CRtfFault("the bitmap's size is not a picture's");
    const uint64_t width = static_cast<uint32_t>(signedWidth);
    const uint64_t height = signedHeight < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(signedHeight)) : static_cast<uint64_t>(signedHeight);
    // Counted in 64 bits, so the product cannot wrap, and tested before rgb takes three bytes a
    // pixel.
    if (width * height > kMaxPixels) throw CRtfFault("the bitmap is too large");
    // Zero stands for a full table: 16 colours at 4 bits.
    if (bits <= 8 && colours == 0) colours = 1u << bits;
    if (bits <= 8 && colours > (1u << bits)) throw CRtfFault("the bitmap's colour table is too long");
    const size_t palette = 14 + headerSize;
    if (bits <= 8) Need(b, palette + static_cast<size_t>(colours) * 4, "the bitmap's colour table");
    // Rows are padded to a multiple of four bytes: 10 pixels of 24 bits are 240 bits, or 30 bytes,
    // and take 32.
    const uint64_t stride = (width * bits + 31) / 32 * 4;
    // offBits is tested first, as the subtraction after it would wrap if the offset lay past the
    // end.
    if (offBits > b.size() || stride * height > b.size() - offBits) throw CRtfFault("the bitmap's pixels are cut short");

    std::vector<unsigned char> rgb(static_cast<size_t>(width * height * 3));
    for (uint64_t y = 0; y < height; ++y) {
        // With a positive height the bottom row is stored first, so y = 0 reads row height - 1.
        // The output is always top down.
        const uint64_t row = signedHeight < 0 ? y : height - 1 - y;
        const unsigned char* src = reinterpret_cast<const unsigned char*>(b.data()) + offBits + row * stride;
        unsigned char* out = &rgb[static_cast<size_t>(y * width * 3)];
        for (uint64_t x = 0; x < width; ++x, out += 3) {
            if (bits >= 24) {
                const unsigned char* p = src + x * (bits / 8);
                // Stored as blue, green, red, and written as red, green, blue. The fourth byte of
                // a 32-bit pixel is ignored.
                out[0] = p[2], out[1] = p[1], out[2] = p[0];
                continue;
            }
            const uint64_t bit = x * bits;
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8 and
            // takes the upper half of byte 1 (shift 4); x = 3 takes its lower half (shift 0).
            const unsigned index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            // The table may be shorter than the bits allow, such as 16 colours at 8 bits, so an
            // index must be tested before its entry is read.
            if (index >= colours) throw CRtfFault("a bitmap pixel names a colour past its table");
            const unsigned char* entry = reinterpret_cast<const unsigned char*>(b.data()) + palette + index * 4;
            out[0] = entry[2], out[1] = entry[1], out[2] = entry[0];
        }
    }
    return Raster(CRtfPicture::Kind::Png, EncodePng(static_cast<unsigned>(width), static_cast<unsigned>(height), rgb),
                  static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

// A line end goes before each run of 64 bytes (128 digits). The first one also ends the control
// word in front, whose number would otherwise run on into the hex digits.
std::string HexLines(const std::string& data) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(data.size() * 2 + data.size() / 64 + 2);
    for (size_t i = 0; i < data.size(); ++i) {
        if (i % 64 == 0) hex += "\r\n";
        const auto byte = static_cast<unsigned char>(data[i]);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

}  // namespace

CRtfPicture ReadPicture(const std::string& b) {
    // compare cuts its range to the string's size, so an empty or very short file just fails to
    // match and reaches the last throw.
    if (b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return Png(b);
    if (b.compare(0, 3, "\xFF\xD8\xFF") == 0) return Jpeg(b);
    if (b.compare(0, 4, "\xD7\xCD\xC6\x9A") == 0) return Metafile(b);
    if (b.compare(0, 2, "BM") == 0) return Bitmap(b);
    if (b.compare(0, 3, "GIF") == 0) throw CRtfFault("GIF pictures cannot go into RTF; convert it to PNG");
    throw CRtfFault("not a picture file this host takes (BMP, PNG, JPEG or placeable WMF)");
}

std::unique_ptr<CRtfNode> PictureGroup(const CRtfPicture& picture, long maxWidthTwips) {
    long goalWidth = picture.widthTwips, goalHeight = picture.heightTwips;
    if (maxWidthTwips > 0 && goalWidth > maxWidthTwips) {
        // Must come before goalWidth is overwritten. A picture of 12000 by 6000 twips with a limit
        // of 9000 becomes 9000 by 4500; the product, 54000000 here, can pass 32 bits for larger
        // ones, hence long long.
        goalHeight = static_cast<long>(static_cast<long long>(goalHeight) * maxWidthTwips / goalWidth);
        goalWidth = maxWidthTwips;
        // A very wide, flat picture could round down to no height at all.
        if (goalHeight < 1) goalHeight = 1;
    }
    auto group = CRtfNode::Group();
    group->children.push_back(CRtfNode::Word("pict"));
    switch (picture.kind) {
    case CRtfPicture::Kind::Png: group->children.push_back(CRtfNode::Word("pngblip")); break;
    case CRtfPicture::Kind::Jpeg: group->children.push_back(CRtfNode::Word("jpegblip")); break;
    case CRtfPicture::Kind::Metafile: group->children.push_back(CRtfNode::Word("wmetafile", 8)); break;
    }
    // \picw and \pich keep the picture's own size; the limit changes only the two goal words.
    group->children.push_back(CRtfNode::Word("picw", picture.width));
    group->children.push_back(CRtfNode::Word("pich", picture.height));
    group->children.push_back(CRtfNode::Word("picwgoal", goalWidth));
    group->children.push_back(CRtfNode::Word("pichgoal", goalHeight));
    group->children.push_back(CRtfNode::Text(HexLines(picture.data)));
    return group;
}
