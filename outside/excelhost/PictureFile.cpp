/*
 * Loads a picture file, finds its kind from its leading bytes and works out its size in points
 * from the header, without decoding the picture. ReadPictureFile offers the bytes to one reader
 * per format until one accepts them. Le and Be fetch the header numbers and check no bounds, so
 * each reader tests the length first. Base64 turns bytes into text.
 */
#include "outside/excelhost/PictureFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

// Little-endian number of n bytes, at most 4: the bytes 34 12 (hex) give 0x1234. Be reads the same
// bytes as 0x3412.
uint32_t Le(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

uint32_t Be(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Pixels at the screen's 96 per inch, in points.
double Points(double pixels) { return pixels * 72.0 / 96.0; }

// Two kinds of header: the OS/2 one of 12 bytes (16-bit sizes, no
// resolution) and the Windows ones of 40 bytes and more.
bool Bmp(const std::string& b, CPictureFile& p) {
    // 26 bytes are the 14 of the file header and the 12 of the shortest second header.
    if (b.size() < 26 || b.compare(0, 2, "BM") != 0) return false;
    const uint32_t header = Le(b, 14, 4);
    int32_t w = 0, h = 0;
    uint32_t xppm = 0, yppm = 0;
    if (header == 12) {
        w = static_cast<int32_t>(Le(b, 18, 2));
        h = static_cast<int32_t>(Le(b, 20, 2));
    } else if (header >= 40 && b.size() >= 54) {
        w = static_cast<int32_t>(Le(b, 18, 4));
        h = static_cast<int32_t>(Le(b, 22, 4));
        xppm = Le(b, 38, 4);
        yppm = Le(b, 42, 4);
    }
    // A negative height only says that the rows are stored from the top down. A header of another
    // size has left both at 0 and is refused below.
    if (h < 0) h = -h;
    if (w <= 0 || h == 0) return false;
    // The resolution is in pixels per metre: 10000 * 0.0254 is 254 per inch, so 254 pixels make 72
    // points. Without one, 96 per inch is taken.
    p.width = xppm ? w * 72.0 / (xppm * 0.0254) : Points(w);
    p.height = yppm ? h * 72.0 / (yppm * 0.0254) : Points(h);
    p.mimeType = "image/bmp";
    return true;
}

bool Wmf(const std::string& b, CPictureFile& p) {
    if (b.size() < 22 || Le(b, 0, 4) != 0x9AC6CDD7u) return false;
    // The corners are signed, as the box may start left of or above zero; only the differences
    // count.
    const int16_t left = static_cast<int16_t>(Le(b, 6, 2)), top = static_cast<int16_t>(Le(b, 8, 2));
    const int16_t right = static_cast<int16_t>(Le(b, 10, 2)), bottom = static_cast<int16_t>(Le(b, 12, 2));
    const uint16_t perInch = static_cast<uint16_t>(Le(b, 14, 2));
    // Also keeps the divisions below from a zero. At 1440 units per inch, a box 2880 wide is 144
    // points.
    if (!perInch || right <= left || bottom <= top) return false;
    p.width = (right - left) * 72.0 / perInch;
    p.height = (bottom - top) * 72.0 / perInch;
    p.mimeType = "image/x-wmf";
    return true;
}

bool Png(const std::string& b, CPictureFile& p) {
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
    p.width = Points(Be(b, 16, 4));
    p.height = Points(Be(b, 20, 4));
    p.mimeType = "image/png";
    return p.width > 0 && p.height > 0;
}

bool Gif(const std::string& b, CPictureFile& p) {
    // Four characters cover both GIF87a and GIF89a.
    if (b.size() < 10 || b.compare(0, 4, "GIF8") != 0) return false;
    p.width = Points(Le(b, 6, 2));
    p.height = Points(Le(b, 8, 2));
    p.mimeType = "image/gif";
    return p.width > 0 && p.height > 0;
}

bool Jpeg(const std::string& b, CPictureFile& p) {
    if (b.size() < 4 || Be(b, 0, 2) != 0xFFD8) return false;
    size_t at = 2;
    // Walks from segment to segment until a frame header turns up. The bound covers the furthest
    // byte read below, at + 8.
    while (at + 9 < b.size() && static_cast<unsigned char>(b[at]) == 0xFF) {
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        const size_t length = Be(b, at + 2, 2);
        // Start of frame: every SOFn but the DHT, JPG and DAC markers.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // The height comes before the width here, after the length and one byte of sample
            // precision.
            p.height = Points(Be(b, at + 5, 2));
            p.width = Points(Be(b, at + 7, 2));
            p.mimeType = "image/jpeg";
            return p.width > 0 && p.height > 0;
        }
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        at += 2 + length;
    }
    return false;
}

}  // namespace

// The picture's fields mean something only on true: the bytes are stored before the kind is known,
// and a reader may fill in sizes it then refuses.
bool ReadPictureFile(const std::string& path, CPictureFile& picture) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    picture.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::string& b = picture.bytes;
    return Bmp(b, picture) || Wmf(b, picture) || Png(b, picture) || Gif(b, picture) || Jpeg(b, picture);
}

std::string Base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = Be(bytes, i, 3);
        for (int s = 18; s >= 0; s -= 6) out += digits[(v >> s) & 63];
    }
    // One or two bytes are left over; zero bits fill the last digit and "=" pads to four: "M"
    // gives "TQ==", "Ma" gives "TWE=".
    if (i < bytes.size()) {
        const uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}
