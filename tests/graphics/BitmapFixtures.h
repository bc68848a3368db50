#pragma once

#include <windows.h>
#include <vector>
#include "graphics/DIB.h"

// Pixel indexes of an 8-bit bitmap, top row first.
using PixelRows = std::vector<std::vector<BYTE>>;

// The bitmap becomes a grey one of the rows' size holding them.
void MakeBitmap(CDIB& dib, const PixelRows& rows);
PixelRows ReadPixels(const CDIB& dib);

// A Windows header followed by its colour table, as one block.
std::vector<BYTE> InfoBytes(int width, int height, WORD bitCount, DWORD colorsUsed,
                            const std::vector<RGBQUAD>& colors);
inline const BITMAPINFO* AsInfo(const std::vector<BYTE>& bytes) {
    return reinterpret_cast<const BITMAPINFO*>(bytes.data());
}

// What the test program's "DIB" resource IDB_SPRITE holds.
extern const PixelRows kSpritePixels;
extern const COLORREF kSpriteColors[8];

// IDB_SPRITE's header, colours and bottom-up pixel rows in memory of the
// test's own: a picture a test may change, leaving the process's resource
// as every later test expects it.
struct SpriteCopy {
    std::vector<BYTE> info;
    std::vector<BYTE> pixels;
};
SpriteCopy CopyOfSprite();
