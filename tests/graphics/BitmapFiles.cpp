/*
 * Builds Windows bitmap files in memory from a Kind, with a pixel pattern that can be computed
 * again. BitmapFile makes the pixels first, because the headers put in front of them state their
 * size. Numbers are stored lowest byte first: Append grows the string, while Put and Read32 work
 * at an offset.
 */
#include "tests/graphics/BitmapFiles.h"

uint32_t Read32(const std::string& b, size_t at) {
    uint32_t v = 0;
    // Bytes past the end read as zero. The cast to BYTE keeps a char above 127 from spreading its
    // sign.
    for (size_t i = 4; i-- > 0;) v = v << 8 | (at + i < b.size() ? static_cast<BYTE>(b[at + i]) : 0u);
    return v;
}

void Put(std::string& b, size_t at, uint32_t v, size_t bytes) {
    // Never grows the string: bytes past its end are dropped.
    for (size_t i = 0; i < bytes && at + i < b.size(); ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

void Append(std::string& b, uint32_t v, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}

// Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 * 4 = 12 bytes.
uint64_t RowBytes(uint64_t width, uint64_t bits) { return (width * bits + 31) / 32 * 4; }

std::string BitmapFile(const Kind& k) {
    const bool core = k.header == 12;
    // Up to 8 bits, a count of 0 means the full table, 16 colors at 4 bits.
    const uint32_t colors = k.bits <= 8 ? (k.colorsUsed ? k.colorsUsed : 1u << k.bits) : k.colorsUsed;
    std::string pixels;
    if (k.compression == BI_RLE8) {
        for (int y = 0; y < k.height; ++y) {
            // Each pixel is a run of length 1: the count byte, then the color index.
            for (int x = 0; x < k.width; ++x) Append(pixels, 1 | ((x + 3 * y) % colors) << 8, 2);
            Append(pixels, 0, 2);  // end of line
        }
        Append(pixels, 0x0100, 2);  // end of bitmap
    } else {
        const uint64_t row = RowBytes(k.width, k.bits);
        for (int y = 0; y < k.height; ++y) {
            std::string line(row, '\0');
            for (int x = 0; x < k.width; ++x) {
                const uint32_t value = (x + 3 * y) % 251;
                // Below 8 bits the leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts
                // by 4 and x = 1 by 0.
                if (k.bits >= 8)
                    Put(line, x * k.bits / 8, value * 0x010101u, k.bits / 8);
                else
                    line[x * k.bits / 8] |= static_cast<char>((value % colors) << (8 - k.bits - x * k.bits % 8));
            }
            pixels += line;
        }
    }
    std::string info;
    Append(info, k.header, 4);
    if (core) {
        Append(info, k.width, 2);
        Append(info, k.height, 2);
        Append(info, 1, 2);
        Append(info, k.bits, 2);
    } else {
        Append(info, k.width, 4);
        Append(info, k.height, 4);
        Append(info, 1, 2);
        Append(info, k.bits, 2);
        Append(info, k.compression, 4);
        Append(info, static_cast<uint32_t>(pixels.size()), 4);
        Append(info, 2835, 4);
        Append(info, 2835, 4);
        Append(info, k.colorsUsed, 4);
        Append(info, 0, 4);
        info.resize(k.header, '\0');
        if (k.compression == BI_BITFIELDS) {
            // Behind a 40-byte header, inside a longer one.
            if (k.header == 40) info.resize(52, '\0');
            const uint32_t masks16[] = {0xF800, 0x07E0, 0x001F}, masks32[] = {0xFF0000, 0xFF00, 0xFF};
            for (size_t i = 0; i < 3; ++i) Put(info, 40 + 4 * i, k.bits == 16 ? masks16[i] : masks32[i], 4);
        }
    }
    // Entries are stored blue, green, red; entry 10 is 10, 110, 114.
    for (uint32_t i = 0; i < colors; ++i) Append(info, (i * 37 % 256) << 16 | (i * 11 % 256) << 8 | i % 256, core ? 3 : 4);
    std::string file = "BM";
    Append(file, static_cast<uint32_t>(14 + info.size() + pixels.size()), 4);
    Append(file, 0, 4);
    // The pixels' offset: 14 + 40 + 256 * 4 = 1078 for a full 8-bit table.
    Append(file, static_cast<uint32_t>(14 + info.size()), 4);
    return file + info + pixels;
}
