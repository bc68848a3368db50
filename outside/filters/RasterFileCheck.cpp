/*
 * Judges from a file's structure alone whether it holds all the data it claims, decoding no
 * pixels. The leading bytes pick one walker per known format, which steps through the lengths and
 * offsets found in the file and compares them with the bytes present. The walkers rely on the
 * signature having matched already and do not test it again. A format with no walker passes.
 */
#include "outside/filters/RasterFileCheck.h"

#include <windows.h>
#include <cstdint>
#include <cstring>

namespace {

using Bytes = const unsigned char*;

uint32_t Le16(Bytes p) { return p[0] | p[1] << 8; }
uint32_t Le32(Bytes p) { return Le16(p) | Le16(p + 2) << 16; }
uint32_t Be16(Bytes p) { return p[0] << 8 | p[1]; }
uint32_t Be32(Bytes p) { return Be16(p) << 16 | Be16(p + 2); }

// The length is passed in because some signatures contain zero bytes, which would end a C string
// early.
bool Starts(Bytes data, size_t size, const char* magic, size_t length) {
    return size >= length && std::memcmp(data, magic, length) == 0;
}

// An RLE8 or RLE4 stream reaches its end-of-bitmap inside its bytes.
bool RleStreamEnds(Bytes data, size_t size, bool fourBits) {
    for (size_t at = 0; at + 2 <= size;) {
        const unsigned count = data[at], code = data[at + 1];
        if (count != 0 || code > 2) {
            // A nonzero count is a run whose value is the second byte, so nothing more follows.
            // Otherwise code is a literal pixel count: 5 pixels in RLE4 take 3 bytes, padded to 4,
            // and the whole step is 6.
            const size_t literal = count != 0 ? 0 : fourBits ? (code + 1) / 2 : code;
            at += 2 + ((literal + 1) & ~size_t(1));  // literal runs keep to whole words
        } else if (code == 1) {
            return true;
        } else {
            at += code == 2 ? 4 : 2;  // a delta, or an end of line
        }
    }
    return false;
}

bool BmpIsWhole(Bytes data, size_t size) {
    if (size < 26) return false;
    const unsigned long long pixels = Le32(data + 10), header = Le32(data + 14);
    unsigned long long width = 0, height = 0, bitCount = 0, compression = BI_RGB, compressedBytes = 0;
    if (header == 12) {
        width = Le16(data + 18);
        height = Le16(data + 20);
        bitCount = Le16(data + 24);
    } else if (header >= 40 && size >= 14 + 40) {
        const int32_t h = static_cast<int32_t>(Le32(data + 22));
        width = Le32(data + 18);
        height = static_cast<unsigned long long>(h < 0 ? -static_cast<long long>(h) : h);
        bitCount = Le16(data + 28);
        compression = Le32(data + 30);
        compressedBytes = Le32(data + 34);
    } else {
        return false;
    }
    // This has to come before the subtractions of pixels from size below, which would otherwise
    // wrap round. It also keeps the pixel data from overlapping the headers.
    if (pixels > size || 14 + header > pixels) return false;
    if (compression == BI_RLE8 || compression == BI_RLE4)
        return compressedBytes > 0 && compressedBytes <= size - pixels &&
               RleStreamEnds(data + pixels, static_cast<size_t>(compressedBytes), compression == BI_RLE4);
    // Other compressions, such as an embedded JPEG or PNG, have no row size to work out and are
    // left to the decoder.
    if (compression != BI_RGB && compression != BI_BITFIELDS) return true;
    return (width * bitCount + 31) / 32 * 4 * height <= size - pixels;
}

bool PngIsWhole(Bytes data, size_t size) {
    // Chunks start after the 8-byte signature, each with 12 bytes besides its data: length, type
    // and checksum. The length is compared with what remains before at moves, so at cannot run
    // past the file.
    for (size_t at = 8; at + 12 <= size;) {
        const unsigned long long length = Be32(data + at);
        if (length > size - at - 12) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += static_cast<size_t>(length) + 12;
    }
    return false;
}

// Sub-blocks from at: a length byte each, up to an empty one.
bool SkipSubBlocks(Bytes data, size_t size, size_t& at) {
    while (at < size) {
        const size_t length = data[at++];
        if (length == 0) return true;
        // A long block can carry at beyond the size; the loop test then ends the walk with false.
        at += length;
    }
    return false;
}

bool GifIsWhole(Bytes data, size_t size) {
    if (size < 13) return false;
    const uint32_t screenWidth = Le16(data + 6), screenHeight = Le16(data + 8);
    size_t at = 13;
    // The low three bits give the table size: 7 means 256 colours of 3 bytes, 768 bytes.
    if (data[10] & 0x80) at += 3u << ((data[10] & 7) + 1);  // the global colour table
    while (at < size) {
        const unsigned char block = data[at++];
        if (block == 0x3B) return true;  // the trailer
        if (block == 0x21) {
            if (++at > size || !SkipSubBlocks(data, size, at)) return false;  // the label, then the data
        } else if (block == 0x2C) {
            if (at + 9 > size) return false;
            const Bytes image = data + at;
            if (Le16(image) + Le16(image + 4) > screenWidth || Le16(image + 2) + Le16(image + 6) > screenHeight)
                return false;
            at += 9;
            if (image[8] & 0x80) at += 3u << ((image[8] & 7) + 1);  // a local colour table
            if (++at > size || !SkipSubBlocks(data, size, at)) return false;  // the code size, then the data
        } else {
            return false;
        }
    }
    return false;
}

// Every value of the first directory, and every strip or tile it points
// to, lies inside the file.
bool TiffIsWhole(Bytes data, size_t size) {
    const bool little = data[0] == 'I';
    auto u16 = [&](size_t at) { return little ? Le16(data + at) : Be16(data + at); };
    auto u32 = [&](size_t at) { return little ? Le32(data + at) : Be32(data + at); };
    if (size < 8) return false;
    const unsigned long long directory = u32(4);
    if (directory + 2 > size) return false;
    const unsigned entries = u16(static_cast<size_t>(directory));
    // The entry count, the 12-byte entries and the 4-byte link to the next directory must all fit:
    // 10 entries need 126 bytes.
    if (directory + 2 + 12ull * entries + 4 > size) return false;
    static const unsigned kTypeBytes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    unsigned long long offsets = 0, counts = 0, offsetCount = 0, countCount = 0, offsetType = 0, countType = 0;
    for (unsigned i = 0; i < entries; ++i) {
        const size_t entry = static_cast<size_t>(directory) + 2 + 12 * i;
        const unsigned tag = u16(entry), type = u16(entry + 2);
        const unsigned long long count = u32(entry + 4);
        const unsigned long long bytes = count * (type < 13 ? kTypeBytes[type] : 0);
        // Values of up to 4 bytes sit in the entry itself, longer ones at the offset stored there.
        // Two 16-bit values are inline, while three take 6 bytes and are not. An unknown type
        // counts as 0 bytes and so as inline.
        const unsigned long long where = bytes <= 4 ? entry + 8 : u32(entry + 8);
        if (where + bytes > size) return false;
        if (tag == 273 || tag == 324) {  // strip or tile offsets
            offsets = where;
            offsetCount = count;
            offsetType = type;
        } else if (tag == 279 || tag == 325) {  // their byte counts
            counts = where;
            countCount = count;
            countType = type;
        }
    }
    // Offsets and byte counts are read in pairs by index, so the two arrays must be equally long.
    if (offsetCount == 0 || countCount != offsetCount) return false;
    for (unsigned long long i = 0; i < offsetCount; ++i) {
        const unsigned long long start = offsetType == 3 ? u16(static_cast<size_t>(offsets + 2 * i))
                                                         : u32(static_cast<size_t>(offsets + 4 * i));
        const unsigned long long length = countType == 3 ? u16(static_cast<size_t>(counts + 2 * i))
                                                         : u32(static_cast<size_t>(counts + 4 * i));
        if (start + length > size) return false;
    }
    return true;
}

// The segments up to the scan, then the end marker: inside the compressed
// data 0xFF is always followed by 0 or a restart marker, so the first
// FF D9 there is the real end.
bool JpegIsWhole(Bytes data, size_t size) {
    size_t at = 2;
    while (at + 4 <= size && data[at] == 0xFF) {
        const bool scan = data[at + 1] == 0xDA;
        // The segment length includes its own two bytes but not the marker: a length of 16 moves
        // at by 18.
        at += 2 + Be16(data + at + 2);
        if (!scan) continue;
        for (; at + 1 < size; ++at) {
            if (data[at] == 0xFF && data[at + 1] == 0xD9) return true;
        }
        return false;
    }
    return false;
}

}  // namespace

bool RasterFileIsWhole(const unsigned char* data, size_t size) {
    if (!data || size == 0) return false;
    if (Starts(data, size, "BM", 2)) return BmpIsWhole(data, size);
    if (Starts(data, size, "\x89PNG\r\n\x1a\n", 8)) return PngIsWhole(data, size);
    if (Starts(data, size, "GIF87a", 6) || Starts(data, size, "GIF89a", 6)) return GifIsWhole(data, size);
    if (Starts(data, size, "II*\0", 4) || Starts(data, size, "MM\0*", 4)) return TiffIsWhole(data, size);
    if (Starts(data, size, "\xFF\xD8", 2)) return JpegIsWhole(data, size);
    return true;
}
