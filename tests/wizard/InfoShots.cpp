#include "tests/wizard/InfoShots.h"

#include <windows.h>
#include <cstdlib>
#include <vector>
#include "tests/support/TestFiles.h"

std::string BitmapFile(const Screenshot& shot) {
    const int stride = (shot.width * 3 + 3) & ~3;
    std::string bytes(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * shot.height,
                      '\0');
    auto* file = reinterpret_cast<BITMAPFILEHEADER*>(bytes.data());
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(bytes.data() + sizeof(BITMAPFILEHEADER));
    file->bfType = 0x4D42;
    file->bfSize = static_cast<DWORD>(bytes.size());
    file->bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    info->biSize = sizeof(BITMAPINFOHEADER);
    info->biWidth = shot.width;
    info->biHeight = shot.height;  // bottom-up
    info->biPlanes = 1;
    info->biBitCount = 24;
    char* pixels = bytes.data() + file->bfOffBits;
    for (int y = 0; y < shot.height; ++y) {
        char* row = pixels + static_cast<size_t>(shot.height - 1 - y) * stride;
        for (int x = 0; x < shot.width; ++x) {
            const COLORREF c = shot.At(x, y);
            row[x * 3] = static_cast<char>(GetBValue(c));
            row[x * 3 + 1] = static_cast<char>(GetGValue(c));
            row[x * 3 + 2] = static_cast<char>(GetRValue(c));
        }
    }
    return bytes;
}

void KeepShot(const Screenshot& shot, const std::string& name) {
    const char* folder = std::getenv("PENWELL_SHOTS");
    if (!folder || !*folder || shot.width <= 0 || shot.height <= 0) return;
    WriteFileText(std::string(folder) + "\\" + name + ".bmp", BitmapFile(shot));
}
