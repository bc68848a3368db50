#pragma once

#include <string>
#include <vector>
#include "outside/imagectl/Picture.h"

// A Windows bitmap file of the picture: BITMAPFILEHEADER and
// BITMAPINFOHEADER, rows bottom-up and padded to four bytes. 8 bits: a
// 256-entry palette holding the picture's colours exactly when there are
// at most 256 of them, else the 6x6x6 colour cube, each pixel its nearest
// entry. 24 bits: the colours themselves. Empty for other depths.
std::vector<unsigned char> EncodeBmp(const Picture& picture, int bits);

// The bytes written whole to a temporary file in the target's folder, then
// moved over the target; false, with nothing left behind, on any failure.
bool WriteFileWhole(const std::string& path, const std::vector<unsigned char>& bytes);
