/*
 * Draws a 5 x 3 sprite into a memory canvas and reads back all the canvas pixels, inside and
 * outside the destination. Inside, a canvas position is turned into a sprite position, then into a
 * colour index and a colour; outside, the marker must remain.
 */
#include <gtest/gtest.h>

#include "graphics/DIB.h"
#include "tests/graphics/BitmapFixtures.h"
#include "tests/graphics/Canvas.h"
#include "tests/graphics/FixtureIds.h"

namespace {

constexpr COLORREF kMarker = RGB(1, 2, 3);

class DIBDrawTest : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so nothing is drawn from a
    // bitmap that did not load.
    void SetUp() override { ASSERT_TRUE(dib.Load(IDB_SPRITE)); }
    COLORREF SpriteColor(int x, int y) const { return kSpriteColors[kSpritePixels[y][x]]; }
    CDIB dib;
};

TEST_F(DIBDrawTest, DrawsTheWholeBitmapUnscaledAtThePoint) {
    CCanvas canvas(8, 5, kMarker);
    // The result is the number of rows drawn. The sprite covers columns 2 to 6 and rows 1 to 3,
    // which leaves marker pixels on all four sides.
    EXPECT_EQ(dib.Draw(canvas.Dc(), 2, 1), 3);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 1 && y < 4;
            EXPECT_EQ(canvas.Pixel(x, y), inside ? SpriteColor(x - 2, y - 1) : kMarker) << x << "," << y;
        }
    }
}

// The middle row of three is the same from either end, so the top row and the bottom corner are
// what catch a source counted from the wrong edge.
TEST_F(DIBDrawTest, DrawsAPartOfTheBitmapCountedFromTheTopOntoTheDestination) {
    const struct {
        int x, y, width, height, srcX, srcY, srcWidth, srcHeight;
    } cases[] = {
        {0, 0, 2, 1, 1, 1, 2, 1},  // middle row, unscaled
        {1, 0, 5, 1, 0, 0, 5, 1},  // top row
        {0, 1, 2, 2, 3, 1, 2, 2},  // bottom right corner
        {0, 0, 4, 2, 1, 1, 2, 1},  // stretched twice each way
        {2, 2, 5, 3, 0, 0, 5, 3},  // all of it
    };
    for (const auto& c : cases) {
        CCanvas canvas(8, 6, kMarker);
        const auto where = ::testing::Message() << "source " << c.srcX << "," << c.srcY << " " << c.srcWidth
                                                << "x" << c.srcHeight;
        EXPECT_TRUE(dib.Draw(canvas.Dc(), c.x, c.y, c.width, c.height, c.srcX, c.srcY, c.srcWidth, c.srcHeight))
            << where;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
                // Integer division repeats source pixels when stretching: in the fourth case x = 3
                // gives 1 + 3 * 2 / 4 = 2, the same source column as x = 2.
                const COLORREF expected =
                    inside ? SpriteColor(c.srcX + (x - c.x) * c.srcWidth / c.width,
                                         c.srcY + (y - c.y) * c.srcHeight / c.height)
                           : kMarker;
                EXPECT_EQ(canvas.Pixel(x, y), expected) << where << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
