#pragma once

#include <cstddef>
#include <string>
#include "outside/imagectl/Picture.h"

// A Windows bitmap in memory: BITMAPINFOHEADER, V4 or V5 headers or the
// old OS/2 core header, 1, 4, 8, 24 or 32 bits (32 also with bit fields),
// rows either way up. Every header field is checked against the bytes
// there are before anything is read: false for a file cut short, a
// header that lies or a kind this reader does not know.
bool ReadBmp(const unsigned char* data, size_t size, Picture& picture);

// A picture file: a bitmap as above, or PNG through the platform's
// decoder (COM set up on the thread). False when it cannot be read whole.
bool ReadPictureFile(const std::string& path, Picture& picture);
