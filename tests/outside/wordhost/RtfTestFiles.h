#pragma once

#include <string>
#include <vector>

namespace wordhost_test {

// The hand-written letter in fixtures/.
std::string LetterPath();

// Wide text as UTF-8, for failure messages.
std::string Utf8(const std::wstring& text);

// The visible text of an RTF document.
std::wstring TextOf(const std::string& rtf);

// A bitmap file of 1, 8 or 24 bits a pixel, bottom-up, with the pixels
// given top row first as 0xRRGGBB; paletted ones take the distinct colours
// as their table, in order of first use.
std::string BitmapFile(int width, int height, int bits, const std::vector<unsigned long>& pixels);

// A picture decoded by the platform's imaging component: its size and
// pixels top row first as 0xRRGGBB. Empty pixels when it cannot decode it.
struct CDecoded {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned long> pixels;
};
CDecoded DecodeWithPlatform(const std::string& fileBytes);

// The bytes \pict carries as hex, decoded.
std::string PictBytes(const std::string& rtf, size_t from = 0);

}  // namespace wordhost_test
