/*
 * Runs a table of targets and picture sizes through FitPicture and compares each resulting
 * viewport with the expected one. The cases sit on both sides of the point where scaling starts,
 * and at the limits of 32-bit coordinates.
 */
#include <gtest/gtest.h>

#include <climits>
#include "graphics/PictureFit.h"
#include "tests/graphics/MetafileFixtures.h"

namespace {

// The picture's size is 64-bit because a width or height may exceed an int, and its sign is to be
// ignored.
struct FitCase {
    const char* name;
    RECT target;
    long long w, h;
    bool keepAspect;
    RECT viewport;
};

// Expected values keep the size when both sides are smaller than the target, else scale to the
// tighter side, rounding down. For 300 by 200 in 100 by 100, the height is 200 * 100 / 300 = 66
// and the top (100 - 66) / 2 = 17, so the bottom is 83. A very flat picture may scale to height 0
// and still keep its place. An empty or inverted target gives all zeros, even without keep-aspect.
const FitCase kFits[] = {
    {"smaller both ways: one unit a pixel, centred", {0, 0, 100, 100}, 40, 20, true, {30, 40, 70, 60}},
    {"w = W - 1, h < H: unscaled", {10, 10, 110, 60}, 99, 20, true, {10, 25, 109, 45}},
    {"w = W, h < H: scaled to the width", {10, 10, 110, 60}, 100, 20, true, {10, 25, 110, 45}},
    {"h = H - 1: unscaled", {0, 0, 100, 100}, 30, 99, true, {35, 0, 65, 99}},
    {"h = H: scaled to the height", {0, 0, 100, 100}, 30, 100, true, {35, 0, 65, 100}},
    {"wide in tall: the width, centred vertically", {0, 0, 100, 300}, 400, 200, true, {0, 125, 100, 175}},
    {"tall in wide: the height, centred horizontally", {0, 0, 300, 100}, 200, 400, true, {125, 0, 175, 100}},
    {"same ratio, larger", {0, 0, 100, 50}, 200, 100, true, {0, 0, 100, 50}},
    {"height truncated", {0, 0, 100, 100}, 300, 200, true, {0, 17, 100, 83}},
    {"width truncated", {0, 0, 100, 100}, 200, 300, true, {17, 0, 83, 100}},
    {"offset target", {-50, 20, 50, 220}, 1000, 1000, true, {-50, 70, 50, 170}},
    {"without keep-aspect: the target", {5, 6, 105, 306}, 40, 20, false, {5, 6, 105, 306}},
    {"without keep-aspect, large", {5, 6, 105, 306}, 4000, 20, false, {5, 6, 105, 306}},
    {"sizes by magnitude", {0, 0, 100, 300}, -400, -200, true, {0, 125, 100, 175}},
    {"empty picture", {0, 0, 100, 100}, 0, 20, true, {0, 0, 0, 0}},
    {"empty target", {0, 0, 0, 100}, 10, 20, true, {0, 0, 0, 0}},
    {"inverted target", {100, 0, 0, 100}, 10, 20, false, {0, 0, 0, 0}},
    // h * W and w * H pass 32 bits; right - left of a filter's rectangle too.
    {"huge picture, big target", {0, 0, 60000, 40000}, 4000000000LL, 1000000000LL, true, {0, 12500, 60000, 27500}},
    {"picture as wide as 32 bits go", {0, 0, 1000, 1000}, 0xFFFFFFFFLL, 1, true, {0, 500, 1000, 500}},
    {"huge target", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0xFFFFFFFFLL, 0x7FFFFFFFLL, true,
     {INT_MIN, -1073741824, INT_MAX, 1073741823}},
    {"huge target, small picture: centred", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 2, 2, true, {-2, -2, 0, 0}},
};

TEST(FitPicture, Table) {
    for (const FitCase& c : kFits) {
        // Adding the name tells which row failed, and the loop goes on to the remaining rows.
        EXPECT_EQ(Describe(FitPicture(c.target, c.w, c.h, c.keepAspect)), Describe(c.viewport)) << c.name;
    }
}

}  // namespace
