#pragma once

#include <string>

// A picture file as the host embeds it: its bytes, its kind and its
// natural size in points.
struct CPictureFile {
    std::string bytes;
    std::string mimeType;
    double width = 0;
    double height = 0;
};

// False when the file cannot be read or is no picture the host knows
// (BMP, placeable WMF, PNG, GIF, JPEG).
bool ReadPictureFile(const std::string& path, CPictureFile& picture);

std::string Base64(const std::string& bytes);
