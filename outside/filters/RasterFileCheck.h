#pragma once

#include <cstddef>

// The platform's decoders make what they can of a file cut short or
// lying about its size (missing rows come out blank). The raster filter
// converts only files that hold all they claim: BMP rows or RLE stream
// with its end, PNG chunks up to IEND, GIF blocks up to the trailer with
// each image inside the screen, TIFF directory values and strips inside
// the file, JPEG up to its end marker. Formats it does not know are left
// to the decoders.
bool RasterFileIsWhole(const unsigned char* data, size_t size);
