/*
 * Builds and reads the small bitmaps that the graphics tests compare. Pixels are written as rows
 * of palette indexes, top row first, and two helpers move them into and out of a CDIB. The others
 * lay out a picture in plain memory the way Windows stores it, with header and colours in one
 * block and padded rows running bottom-up.
 */
#include "tests/graphics/BitmapFixtures.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>

// Five by three pixels; each value from 0 to 7 is an index into the colours below.
const PixelRows kSpritePixels = {{7, 1, 2, 3, 7}, {4, 7, 5, 6, 0}, {7, 7, 1, 1, 2}};
const COLORREF kSpriteColors[8] = {RGB(0, 0, 0),          RGB(0xFF, 0, 0),    RGB(0, 0xFF, 0),
                                   RGB(0, 0, 0xFF),       RGB(0x80, 0x80, 0x80), RGB(0xFF, 0xFF, 0),
                                   RGB(0, 0xFF, 0xFF),    RGB(0xFF, 0, 0xFF)};

void MakeBitmap(CDIB& dib, const PixelRows& rows) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long. A failed assertion leaves only this function, not the calling test.
    ASSERT_TRUE(dib.Create(static_cast<int>(rows[0].size()), static_cast<int>(rows.size())));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) *dib.GetPixelAddress(int(x), int(y)) = rows[y][x];
    }
}

PixelRows ReadPixels(const CDIB& dib) {
    PixelRows rows(dib.GetHeight(), std::vector<BYTE>(dib.GetWidth()));
    for (int y = 0; y < dib.GetHeight(); ++y) {
        for (int x = 0; x < dib.GetWidth(); ++x) {
            const BYTE* pixel = dib.GetPixelAddress(x, y);
            if (!pixel) {
                // A function that returns a value cannot use ASSERT, so the failure is recorded
                // and the pixels not read stay 0.
                ADD_FAILURE() << "no pixel at " << x << "," << y;
                return rows;
            }
            rows[y][x] = *pixel;
        }
    }
    return rows;
}

std::vector<BYTE> InfoBytes(int width, int height, WORD bitCount, DWORD colorsUsed,
                            const std::vector<RGBQUAD>& colors) {
    // Fields not set below stay zero, which for the compression means plain RGB.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    // Independent of the table's real length, so the header can state another number of colours
    // than follow it.
    header.biClrUsed = colorsUsed;
    std::vector<BYTE> bytes(sizeof(header) + colors.size() * sizeof(RGBQUAD));
    std::memcpy(bytes.data(), &header, sizeof(header));
    // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
    if (!colors.empty()) std::memcpy(bytes.data() + sizeof(header), colors.data(), colors.size() * sizeof(RGBQUAD));
    return bytes;
}

SpriteCopy CopyOfSprite() {
    std::vector<RGBQUAD> colors;
    for (const COLORREF color : kSpriteColors)
        colors.push_back(RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0});
    const int width = static_cast<int>(kSpritePixels[0].size()), height = static_cast<int>(kSpritePixels.size());
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives (5 + 3) & ~3 = 8, so three rows
    // take 24 bytes.
    const size_t stride = (width + 3) & ~3;
    SpriteCopy copy{InfoBytes(width, height, 8, 8, colors), std::vector<BYTE>(stride * height)};
    // Turns the picture over: with three rows the top one goes to offset 16 and the last to 0. The
    // padding keeps its zeros.
    for (int y = 0; y < height; ++y)
        std::copy(kSpritePixels[y].begin(), kSpritePixels[y].end(), copy.pixels.begin() + (height - 1 - y) * stride);
    return copy;
}
