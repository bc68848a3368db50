#pragma once

#include <cstddef>
#include <vector>

// Pictures with a longer side than this are reduced to it; the picture
// keeps its own size as its rectangle.
constexpr unsigned kMaxRasterSide = 2048;

// A decoded picture as 24-bit rows, bottom-up, each padded to 4 bytes, the
// way a DIB holds them; transparent parts composed over white.
struct RasterImage {
    unsigned width = 0;   // the picture's own size
    unsigned height = 0;
    unsigned dibWidth = 0;  // the rows' size, reduced when huge
    unsigned dibHeight = 0;
    std::vector<unsigned char> rows;
};

// The first frame of a picture file in memory, through the platform's
// decoders; COM must be set up on the thread. False when the bytes are no
// picture a decoder reads in full (RasterFileCheck.h).
bool DecodeRaster(const unsigned char* data, size_t size, RasterImage& image);
