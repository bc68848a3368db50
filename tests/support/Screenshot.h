#pragma once

#include <windows.h>
#include <string>
#include <vector>

// What a window's client area shows, read back from the screen.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // top-down rows

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool operator==(const Screenshot& other) const {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
};

// What the window shows once its due paints are done; empty when it
// cannot be read.
Screenshot ShootClient(HWND window);

// The shot as the bytes of a 24-bit BMP file, to keep and look at.
std::string BitmapFile(const Screenshot& shot);
