/*
 * Encodes packed RGB rows as a PNG held in memory: the rows get filter bytes, are compressed as
 * one zlib stream, and go out as a single IDAT chunk between IHDR and IEND. The caller must supply
 * width * height * 3 bytes, top row first and without row padding.
 */
#include "outside/wordhost/PngWriter.h"

#include <zlib.h>
#include "outside/wordhost/RtfFault.h"

namespace {

void PutBig32(std::string& out, unsigned long value) {
    // High byte first, as PNG wants its numbers: 258 is written as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the CRC covers the type and the data. For IEND that
    // means length 0 and a CRC over four letters.
    PutBig32(out, data.size());
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBig32(out, crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
}

}  // namespace

std::string EncodePng(unsigned width, unsigned height, const std::vector<unsigned char>& rgb) {
    // Each row starts with its filter byte, 0: none.
    std::string raw;
    // A 2 by 2 picture takes (2 * 3 + 1) * 2 = 14 bytes.
    raw.reserve((static_cast<size_t>(width) * 3 + 1) * height);
    for (unsigned y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgb.data()) + static_cast<size_t>(y) * width * 3, static_cast<size_t>(width) * 3);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw CRtfFault("the picture could not be compressed");
    // compress2 replaced the upper bound in packedSize with the size it really used; the unused
    // rest must not reach the chunk.
    packed.resize(packedSize);

    std::string header;
    PutBig32(header, width);
    PutBig32(header, height);
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}
