/*
 * Builds a BMP file in memory from a picture's pixels, at 8 or 24 bits, and writes byte vectors to
 * disk through a temporary file that is moved over the target only when complete. Encoding signals
 * failure with an empty vector, which the writer refuses, so the two can be chained with one check
 * at the end. An 8-bit picture keeps its exact colours when there are at most 256 and is otherwise
 * mapped to a fixed 216-colour cube.
 */
#include "outside/imagectl/BmpWriter.h"

#include <windows.h>
#include <map>
#include "framework/Handle.h"

namespace {

void Put16(std::vector<unsigned char>& out, size_t at, unsigned value) {
    out[at] = static_cast<unsigned char>(value);
    out[at + 1] = static_cast<unsigned char>(value >> 8);
}
void Put32(std::vector<unsigned char>& out, size_t at, unsigned long value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Each colour's palette index: the picture's own colours in the order
// they first appear, or the colour cube.
std::vector<COLORREF> MakePalette(const Picture& picture, std::vector<unsigned char>& indices) {
    std::vector<COLORREF> palette;
    std::map<COLORREF, unsigned char> seen;
    indices.resize(picture.pixels.size());
    bool fits = true;
    for (size_t i = 0; i < picture.pixels.size() && fits; ++i) {
        const auto found = seen.find(picture.pixels[i]);
        if (found != seen.end()) {
            indices[i] = found->second;
            continue;
        }
        // A 257th distinct colour ends the exact palette; the indices given so far are all
        // overwritten by the cube pass.
        if (palette.size() == 256) {
            fits = false;
            break;
        }
        const auto index = static_cast<unsigned char>(palette.size());
        seen.emplace(picture.pixels[i], index);
        palette.push_back(picture.pixels[i]);
        indices[i] = index;
    }
    if (fits) return palette;

    palette.clear();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) palette.push_back(RGB(r * 51, g * 51, b * 51));
    // Rounds to the nearest of six levels 51 apart: 128 becomes 3, which stands for 153. The index
    // below follows the order in which the cube was filled, so (128, 255, 0) gives 3 * 36 + 5 * 6
    // + 0 = 138.
    const auto level = [](BYTE value) { return (value + 25) / 51; };
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const COLORREF c = picture.pixels[i];
        indices[i] = static_cast<unsigned char>(level(GetRValue(c)) * 36 + level(GetGValue(c)) * 6 + level(GetBValue(c)));
    }
    return palette;
}

}  // namespace

std::vector<unsigned char> EncodeBmp(const Picture& picture, int bits) {
    if ((bits != 8 && bits != 24) || picture.Empty()) return {};
    const size_t width = static_cast<size_t>(picture.width);
    const size_t height = static_cast<size_t>(picture.height);
    // Rows are padded to 4 bytes: 5 pixels take 15 bytes at 24 bits, stored as 16, and 5 bytes at
    // 8 bits, stored as 8.
    const size_t stride = (width * bits / 8 + 3) & ~size_t(3);
    // The table has 256 entries however few the picture uses, so the pixels of an 8-bit file start
    // at byte 1078; entries not filled stay black.
    const size_t paletteBytes = bits == 8 ? 256 * 4 : 0;
    const size_t offBits = 14 + 40 + paletteBytes;
    const size_t imageBytes = stride * height;
    std::vector<unsigned char> out(offBits + imageBytes, 0);

    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<unsigned long>(out.size()));
    Put32(out, 10, static_cast<unsigned long>(offBits));
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<unsigned long>(width));
    Put32(out, 22, static_cast<unsigned long>(height));  // positive: bottom-up
    Put16(out, 26, 1);
    Put16(out, 28, static_cast<unsigned>(bits));
    Put32(out, 30, BI_RGB);
    Put32(out, 34, static_cast<unsigned long>(imageBytes));
    Put32(out, 38, 2835);  // 72 dots an inch
    Put32(out, 42, 2835);

    if (bits == 24) {
        for (size_t y = 0; y < height; ++y) {
            // The picture's first row goes last in the file, as the positive height in the header
            // demands.
            unsigned char* row = &out[offBits + (height - 1 - y) * stride];
            for (size_t x = 0; x < width; ++x) {
                const COLORREF c = picture.pixels[y * width + x];
                row[x * 3] = GetBValue(c);
                row[x * 3 + 1] = GetGValue(c);
                row[x * 3 + 2] = GetRValue(c);
            }
        }
        return out;
    }
    std::vector<unsigned char> indices;
    const std::vector<COLORREF> palette = MakePalette(picture, indices);
    Put32(out, 46, 256);
    for (size_t i = 0; i < palette.size(); ++i) {
        out[54 + i * 4] = GetBValue(palette[i]);
        out[54 + i * 4 + 1] = GetGValue(palette[i]);
        out[54 + i * 4 + 2] = GetRValue(palette[i]);
    }
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) out[offBits + (height - 1 - y) * stride + x] = indices[y * width + x];
    return out;
}

bool WriteFileWhole(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (path.empty() || bytes.empty()) return false;
    char full[MAX_PATH] = {};
    char* namePart = nullptr;
    const DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, &namePart);
    if (n == 0 || n >= MAX_PATH || !namePart || !*namePart) return false;
    const std::string target(full, n);
    const std::string folder(full, static_cast<size_t>(namePart - full));
    char temp[MAX_PATH] = {};
    // The temporary file is made in the target's own folder, so the final move can be a rename and
    // not a copy. The zero makes the call create the file, which is why each later failure has to
    // end in deleting it.
    if (!GetTempFileNameA(folder.c_str(), "icx", 0, temp)) return false;

    bool written = false;
    {
        // The inner block closes the handle before the move, since a file held open without
        // sharing cannot be renamed.
        const CFileHandle file(
            CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD done = 0;
        // The flush pushes the data to disk before the target's name can point to it.
        written = file && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                  done == bytes.size() && FlushFileBuffers(file.Get());
    }
    if (written && MoveFileExA(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileA(temp);
    return false;
}
