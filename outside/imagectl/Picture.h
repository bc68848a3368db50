#pragma once

#include <windows.h>
#include <vector>

// An acquired picture: its colours as COLORREF, rows top-down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
