#pragma once

#include <windows.h>
#include <cstdint>
#include <string>

// Bitmap files of either header kind and any depth, made in memory, and
// the little-endian fields they are read and changed by.

// Bytes past the end read as 0.
uint32_t Read32(const std::string& b, size_t at);
// Writes the low bytes of v at at; nothing past the end.
void Put(std::string& b, size_t at, uint32_t v, size_t bytes);
void Append(std::string& b, uint32_t v, size_t bytes);
// Bytes in one stored row: a multiple of 4.
uint64_t RowBytes(uint64_t width, uint64_t bits);

struct Kind {
    uint32_t header;  // 12: OS/2 core header
    int bits;
    int width, height;
    uint32_t colorsUsed;
    uint32_t compression;
};

// A bitmap file of that kind: the default table for 8 bits and less (or
// colorsUsed entries), colorsUsed entries for more, three masks after a
// 40-byte header or inside a longer one with bit fields, pixels (x + 3y) modulo the colours, run
// by run for BI_RLE8.
std::string BitmapFile(const Kind& k);
