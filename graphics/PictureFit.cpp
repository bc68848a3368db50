/*
 * Computes where a picture of a given size goes inside a target rectangle: stretched over it, at
 * its own size, or scaled to touch two opposite sides, then centred.
 */
#include "graphics/PictureFit.h"

namespace {

// Negating in unsigned arithmetic keeps even the lowest long long defined.
unsigned long long Magnitude(long long value) {
    return value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

// Start + (room - length) / 2, where length <= room.
LONG Centred(LONG start, unsigned long long room, unsigned long long length) {
    return static_cast<LONG>(start + static_cast<long long>((room - length) / 2));
}

}  // namespace

RECT FitPicture(const RECT& target, long long w, long long h, bool keepAspect) {
    // Sizes up to 2^32 - 1: every product below fits in 64 unsigned bits.
    const unsigned long long W = target.right > target.left ? 0ull + target.right - target.left : 0;
    const unsigned long long H = target.bottom > target.top ? 0ull + target.bottom - target.top : 0;
    const unsigned long long pw = Magnitude(w), ph = Magnitude(h);
    if (W == 0 || H == 0 || pw == 0 || ph == 0) return RECT{};
    if (!keepAspect) return target;

    unsigned long long width = W, height = H;
    // Only a picture smaller in both directions keeps its size.
    if (pw < W && ph < H) {
        width = pw;
        height = ph;
    } else if (H * pw >= ph * W) {  // H/W >= h/w, compared exactly
        // A 400 x 100 picture in a 200 x 100 target compares 40000 with 20000, so it takes the
        // full width and height 100 * 200 / 400 = 50, starting 25 down.
        height = ph * W / pw;
    } else {
        width = pw * H / ph;
    }
    const LONG left = Centred(target.left, W, width), top = Centred(target.top, H, height);
    return RECT{left, top, static_cast<LONG>(left + static_cast<long long>(width)),
                static_cast<LONG>(top + static_cast<long long>(height))};
}
