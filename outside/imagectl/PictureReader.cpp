/*
 * Turns the bytes of a bitmap or PNG file into a Picture with top-down rows. ReadPictureFile loads
 * the whole file and picks the decoder by its leading bytes, not by its name. For a bitmap,
 * ReadLayout vets the header and the palette's extent, then ReadBmp checks that the pixel rows lie
 * inside the data before it reads any. Both readers build a local Picture and move it out last, so
 * a false return leaves the caller's picture as it was.
 */
#include "outside/imagectl/PictureReader.h"

#include <cstring>
#include <vector>
#include "framework/Handle.h"
#include "outside/filters/RasterDecode.h"

namespace {

// Bigger files or pictures are not what a test source yields.
constexpr unsigned long long kMaxFileBytes = 64ull << 20;
constexpr unsigned long long kMaxPixels = 16ull << 20;

// Put together byte by byte, low byte first, so the fields need no alignment: 0x36 0x01 gives
// 0x136.
unsigned U16(const unsigned char* p) { return p[0] | (p[1] << 8u); }
unsigned long U32(const unsigned char* p) {
    return p[0] | (p[1] << 8u) | (p[2] << 16u) | (static_cast<unsigned long>(p[3]) << 24u);
}

// One colour channel of a 32-bit pixel under its mask, scaled to 0..255.
struct Channel {
    unsigned long mask = 0;
    unsigned shift = 0;
    unsigned long top = 0;  // the mask's largest value

    explicit Channel(unsigned long m) : mask(m) {
        // The loop below would find no set bit in a zero mask. Top then stays 0, so Valid must be
        // asked before Of, which divides by it.
        if (!mask) return;
        while (!((mask >> shift) & 1)) ++shift;
        // Mask 0xf800 gives shift 11 and top 31. For an unbroken run top is all ones and shares no
        // bit with top + 1: 31 & 32 is 0.
        top = mask >> shift;
    }
    // Masks must be one unbroken run of bits.
    bool Valid() const { return mask && (top & (top + 1)) == 0; }
    BYTE Of(unsigned long pixel) const {
        // With top 31, a value of 31 becomes 255 and 16 becomes 131. The 64-bit factor keeps the
        // product from overflowing under a wide mask.
        return static_cast<BYTE>(((pixel & mask) >> shift) * 255ull / top);
    }
};

struct BmpLayout {
    unsigned long headerSize = 0;
    // Wider than the file's 32-bit fields, so that a height of -2147483648 can be negated without
    // overflow.
    long long width = 0;
    long long height = 0;  // negative: rows top-down
    unsigned bits = 0;
    unsigned long compression = 0;
    unsigned long paletteCount = 0;
    unsigned paletteEntryBytes = 4;
    size_t paletteAt = 0;
    // Red, green and blue as an uncompressed 32-bit pixel holds them; only bit fields replace
    // these, so ReadBmp decodes both kinds the same way.
    unsigned long masks[3] = {0x00ff0000, 0x0000ff00, 0x000000ff};
};

bool ReadLayout(const unsigned char* data, size_t size, BmpLayout& layout) {
    // 18 bytes are the 14 of the file header and the four that give the size of the next header.
    if (size < 18 || data[0] != 'B' || data[1] != 'M') return false;
    if (U32(data + 2) > size) return false;  // the file claims more than there is
    layout.headerSize = U32(data + 14);
    const unsigned long h = layout.headerSize;
    if (h != 12 && h != 40 && h != 52 && h != 56 && h != 108 && h != 124) return false;
    if (14 + h > size) return false;
    const unsigned char* info = data + 14;
    unsigned planes = 0;
    // The core header has unsigned 16-bit sizes, so its rows are bottom-up, and its palette
    // entries have three bytes instead of four.
    if (h == 12) {
        layout.width = U16(info + 4);
        layout.height = U16(info + 6);
        planes = U16(info + 8);
        layout.bits = U16(info + 10);
        layout.paletteEntryBytes = 3;
    } else {
        // Read as signed, so that a negative width is refused below and a negative height is kept
        // as the mark of top-down rows.
        layout.width = static_cast<long>(U32(info + 4));
        layout.height = static_cast<long>(U32(info + 8));
        planes = U16(info + 12);
        layout.bits = U16(info + 14);
        layout.compression = U32(info + 16);
        layout.paletteCount = U32(info + 32);
    }
    if (planes != 1 || layout.width <= 0 || layout.height == 0) return false;
    size_t afterHeader = 14 + h;
    if (layout.compression == BI_BITFIELDS) {
        if (layout.bits != 32) return false;
        // Offset 40 holds the masks in either case: longer headers contain them, while after a
        // 40-byte header they come next and push the palette 12 bytes on.
        const unsigned char* masks = info + 40;
        if (h == 40) {  // the masks follow the header
            if (afterHeader + 12 > size) return false;
            afterHeader += 12;
        }
        for (int i = 0; i < 3; ++i) layout.masks[i] = U32(masks + 4 * i);
    } else if (layout.compression != BI_RGB) {
        return false;
    }
    const unsigned b = layout.bits;
    if (b != 1 && b != 4 && b != 8 && b != 24 && b != 32) return false;
    if (b <= 8) {
        const unsigned long most = 1ul << b;
        // A count of zero stands for the full palette, 256 entries at 8 bits.
        if (layout.paletteCount == 0) layout.paletteCount = most;
        if (layout.paletteCount > most) return false;
    } else {
        layout.paletteCount = 0;  // a hint for displays only
    }
    layout.paletteAt = afterHeader;
    return afterHeader + static_cast<unsigned long long>(layout.paletteCount) * layout.paletteEntryBytes <= size;
}

}  // namespace

bool ReadBmp(const unsigned char* data, size_t size, Picture& picture) {
    BmpLayout layout;
    if (!data || !ReadLayout(data, size, layout)) return false;
    const unsigned long long width = static_cast<unsigned long long>(layout.width);
    const bool topDown = layout.height < 0;
    const unsigned long long height = static_cast<unsigned long long>(topDown ? -layout.height : layout.height);
    // Both factors are below 2^32, so the 64-bit product cannot wrap. This limit also keeps the
    // size sums below small.
    if (width * height > kMaxPixels) return false;
    // Rows are padded to whole groups of four bytes: 101 pixels of 24 bits are 2424 bits, which
    // gives 76 groups or 304 bytes.
    const unsigned long long stride = (width * layout.bits + 31) / 32 * 4;
    const unsigned long long offset = U32(data + 10);
    const unsigned long long paletteEnd = layout.paletteAt + 1ull * layout.paletteCount * layout.paletteEntryBytes;
    // A gap between palette and pixels is allowed, an overlap is not.
    if (offset < paletteEnd || offset + stride * height > size) return false;
    if (layout.headerSize >= 40) {
        const unsigned long long sizeImage = U32(data + 14 + 20);
        // Zero counts as not stated; a stated size may be larger than the rows need, but not
        // smaller.
        if (sizeImage != 0 && sizeImage < stride * height) return false;
    }

    std::vector<COLORREF> palette(layout.paletteCount);
    for (size_t i = 0; i < palette.size(); ++i) {
        const unsigned char* entry = data + layout.paletteAt + i * layout.paletteEntryBytes;
        palette[i] = RGB(entry[2], entry[1], entry[0]);
    }
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    // Has to come before the pixel loop, where a zero mask would mean a division by zero.
    if (layout.compression == BI_BITFIELDS && !(red.Valid() && green.Valid() && blue.Valid())) return false;

    Picture read;
    read.width = static_cast<int>(width);
    read.height = static_cast<int>(height);
    read.pixels.resize(static_cast<size_t>(width * height));
    for (unsigned long long row = 0; row < height; ++row) {
        const unsigned char* from = data + offset + row * stride;
        // In a bottom-up file of three rows, the first row stored becomes y 2.
        const unsigned long long y = topDown ? row : height - 1 - row;
        COLORREF* to = &read.pixels[static_cast<size_t>(y * width)];
        for (unsigned long long x = 0; x < width; ++x) {
            switch (layout.bits) {
            case 24:
                to[x] = RGB(from[x * 3 + 2], from[x * 3 + 1], from[x * 3]);
                break;
            case 32: {
                const unsigned long pixel = U32(from + x * 4);
                to[x] = RGB(red.Of(pixel), green.Of(pixel), blue.Of(pixel));
                break;
            }
            default: {
                const unsigned perByte = 8 / layout.bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x 0 is shifted by 4 and
                // x 1 by 0; at 1 bit, x 10 is in byte 1, shifted by 5.
                const unsigned shift = 8 - layout.bits * (1 + static_cast<unsigned>(x % perByte));
                const unsigned index = (from[x / perByte] >> shift) & ((1u << layout.bits) - 1);
                // A palette may have fewer entries than the depth can address, so the index is
                // checked for each pixel.
                if (index >= palette.size()) return false;
                to[x] = palette[index];
            }
            }
        }
    }
    picture = std::move(read);
    return true;
}

bool ReadPictureFile(const std::string& path, Picture& picture) {
    const CFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size = {};
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 ||
        static_cast<unsigned long long>(size.QuadPart) > kMaxFileBytes)
        return false;
    std::vector<unsigned char> bytes(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
        return false;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return ReadBmp(bytes.data(), bytes.size(), picture);

    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return false;
    RasterImage image;
    // The loop below works out its row offsets from the picture's size, so the decoded rows must
    // have exactly that size.
    if (!DecodeRaster(bytes.data(), bytes.size(), image) || image.dibWidth != image.width ||
        image.dibHeight != image.height || 1ull * image.width * image.height > kMaxPixels)
        return false;
    Picture decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.pixels.resize(static_cast<size_t>(image.width) * image.height);
    // Three bytes a pixel, rounded up to a multiple of four: 303 becomes 304.
    const size_t stride = (static_cast<size_t>(image.width) * 3 + 3) & ~size_t(3);
    for (unsigned y = 0; y < image.height; ++y) {
        const unsigned char* from = &image.rows[(image.height - 1 - y) * stride];  // bottom-up
        for (unsigned x = 0; x < image.width; ++x, from += 3)
            decoded.pixels[static_cast<size_t>(y) * image.width + x] = RGB(from[2], from[1], from[0]);
    }
    picture = std::move(decoded);
    return true;
}
