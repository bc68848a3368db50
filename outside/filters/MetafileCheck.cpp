/*
 * Walks a WMF byte buffer without playing it and reports where the metafile starts and how long it
 * is. An optional placeable header is taken off first, then the standard header is checked, then
 * the records are followed one by one until the end record. Records listed in a table as bitmap
 * carriers are also measured against the size their bitmap header implies. The results count only
 * after a true return, since a failed check can leave the offset and bounds filled in.
 */
#include "outside/filters/MetafileCheck.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableBytes = 22;
constexpr size_t kHeaderBytes = 18;
constexpr size_t kRecordHeadBytes = 6;  // size in words, function
constexpr uint16_t kEndOfFile = 0x0000;

// Values are built from single bytes, low byte first, so p needs no alignment; the caller must
// have checked that the bytes exist.
uint16_t Word(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Dword(const unsigned char* p) { return Word(p) | static_cast<uint32_t>(Word(p + 2)) << 16; }
int16_t Short(const unsigned char* p) { return static_cast<int16_t>(Word(p)); }
int32_t Long(const unsigned char* p) { return static_cast<int32_t>(Dword(p)); }

// A device-independent bitmap (header, colour table, pixels) lies wholly
// in the bytes there are. Colour entries are 2 bytes with DIB_PAL_COLORS.
bool DibFits(const unsigned char* dib, size_t available, uint16_t usage) {
    if (available < 12) return false;
    const uint32_t headerBytes = Dword(dib);
    unsigned long long width = 0, height = 0, colours = 0, extra = 0, entryBytes = 4;
    uint16_t bitCount = 0;
    bool compressed = false;
    if (headerBytes == 12) {
        width = Word(dib + 4);
        height = Word(dib + 6);
        bitCount = Word(dib + 10);
        entryBytes = 3;
    } else if (headerBytes >= 40 && headerBytes <= available) {
        // Widened to 64 bits so that negating the lowest 32-bit height does not overflow; a
        // negative height means top-down rows.
        const long long w = Long(dib + 4), h = Long(dib + 8);
        if (w <= 0) return false;
        width = static_cast<unsigned long long>(w);
        height = static_cast<unsigned long long>(h < 0 ? -h : h);
        bitCount = Word(dib + 14);
        const uint32_t compression = Dword(dib + 16);
        colours = Dword(dib + 32);
        if (compression == BI_BITFIELDS && headerBytes == 40) extra = 12;  // the three masks
        compressed = compression != BI_RGB && compression != BI_BITFIELDS;
        if (compressed) extra += Dword(dib + 20);  // the compressed size the header gives
    } else {
        return false;
    }
    if (width == 0 || height == 0) return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    // A zero colour count means a full table: 256 entries for 8 bits a pixel.
    if (colours == 0 && bitCount <= 8) colours = 1ull << bitCount;
    if (usage == DIB_PAL_COLORS) entryBytes = 2;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which round up to 8 dwords or
    // 32 bytes. Compressed data has no fixed row size, so its stated size in extra counts instead.
    const unsigned long long rows = compressed ? 0 : (width * bitCount + 31) / 32 * 4 * height;
    return headerBytes + colours * entryBytes + extra + rows <= available;
}

// The records that carry a bitmap: where it starts in the parameters and
// which parameter word gives its colour usage (-1: RGB colours).
struct BitmapRecord {
    uint16_t function;
    size_t dibOffset;
    int usageWord;
};

constexpr BitmapRecord kBitmapRecords[] = {
    {0x0F43, 22, 2},   // META_STRETCHDIB
    {0x0B41, 20, -1},  // META_DIBSTRETCHBLT
    {0x0940, 16, -1},  // META_DIBBITBLT
    {0x0D33, 18, 0},   // META_SETDIBTODEV
    {0x0142, 4, 1},    // META_DIBCREATEPATTERNBRUSH
};

bool RecordFits(uint16_t function, const unsigned char* params, size_t paramBytes, uint32_t recordWords) {
    for (const auto& record : kBitmapRecords) {
        if (record.function != function) continue;
        // The blits without a source carry no bitmap: their size says so.
        if ((function == 0x0B41 || function == 0x0940) && recordWords <= static_cast<uint32_t>(function >> 8) + 3u)
            return true;
        // This check also covers the usage word read next, which lies before the bitmap in each
        // table row that has one.
        if (paramBytes < record.dibOffset) return false;
        const uint16_t usage = record.usageWord < 0 ? DIB_RGB_COLORS : Word(params + 2 * record.usageWord);
        return DibFits(params + record.dibOffset, paramBytes - record.dibOffset, usage);
    }
    return true;
}

}  // namespace

bool CheckMetafileBytes(const unsigned char* data, size_t size, MetafileBytes& out) {
    out = MetafileBytes{};
    if (!data) return false;
    if (size >= 4 && Dword(data) == kPlaceableKey) {
        if (size < kPlaceableBytes) return false;
        out.bounds = RECT{Short(data + 6), Short(data + 8), Short(data + 10), Short(data + 12)};
        if (out.bounds.right <= out.bounds.left || out.bounds.bottom <= out.bounds.top) return false;
        out.offset = kPlaceableBytes;
    }
    const unsigned char* metafile = data + out.offset;
    const size_t available = size - out.offset;
    if (available < kHeaderBytes) return false;
    const uint16_t type = Word(metafile), headerWords = Word(metafile + 2), version = Word(metafile + 4);
    // The header counts 16-bit words. The smallest metafile accepted is 24 bytes: the 18-byte
    // header and a 6-byte end record.
    const unsigned long long bytes = 2ull * Dword(metafile + 6);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x100 && version != 0x300) ||
        bytes < kHeaderBytes + kRecordHeadBytes || bytes > available)
        return false;
    for (size_t at = kHeaderBytes; at + kRecordHeadBytes <= bytes;) {
        const uint32_t words = Dword(metafile + at);
        const uint16_t function = Word(metafile + at + 4);
        // Three words is the size of a record's own head. A smaller count would make the parameter
        // size below wrap round, and a zero would keep the loop in place forever.
        if (words < 3 || 2ull * words > bytes - at) return false;
        if (function == kEndOfFile) {
            if (words != 3) return false;
            out.size = static_cast<size_t>(bytes);
            return true;
        }
        if (!RecordFits(function, metafile + at + kRecordHeadBytes, 2ull * words - kRecordHeadBytes, words))
            return false;
        at += 2ull * words;
    }
    // The records ran out without an end record.
    return false;
}
