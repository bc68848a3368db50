#pragma once

#include <string>
#include <vector>

// An 8-bit RGB picture as a PNG file.
std::string EncodePng(unsigned width, unsigned height, const std::vector<unsigned char>& rgb);
