// Run by palette_test.sh on an 8-bit PseudoColor display, where the
// picture control builds a palette of the picture's colours.
#include <gtest/gtest.h>

#include <vector>
#include "framework/Button.h"
#include "framework/Handle.h"
#include "graphics/MetafilePicture.h"
#include "tests/graphics/PaletteIds.h"

namespace {

// The button's control ID, by which the picture finds it in the parent.
const UINT kItem = 100;

// An owner-drawn button asks its parent to paint it, so the parent hands the request back to the
// picture object. When no object takes it, the default procedure does.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM && AfxReflectDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
    return DefWindowProcA(window, message, wParam, lParam);
}

// A visible window holding one owner-drawn button.
class CParentWindow {
public:
    // The result of registering is not checked: for a second parent in the same process the class
    // already exists, and the window is created from it. A failure to create the window shows up
    // as a null Get().
    CParentWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ParentProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "PaletteTestParent";
        RegisterClassA(&windowClass);
        m_window.Reset(CreateWindowA("PaletteTestParent", "palette", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr));
        // For a child window the menu argument carries the control ID. The button's handle is not
        // kept, since Windows destroys a child together with its parent.
        CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 200, 200, m_window.Get(),
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kItem)), GetModuleHandleA(nullptr), nullptr);
    }
    HWND Get() const { return m_window.Get(); }

private:
    CWindowHandle m_window;
};

// Reads the palette back as plain colours in entry order, dropping the entry flags. No palette, or
// a failed query, gives an empty list, which then fails the caller's comparison.
std::vector<COLORREF> Entries(const CPalette& palette) {
    WORD count = 0;
    // For a palette GetObject yields only a WORD, the number of entries.
    if (!palette.Get() || GetObjectA(palette.Get(), sizeof count, &count) == 0) return {};
    std::vector<PALETTEENTRY> entries(count);
    GetPaletteEntries(palette.Get(), 0, count, entries.data());
    std::vector<COLORREF> colours;
    for (const PALETTEENTRY& e : entries) colours.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
    return colours;
}

// Checks the condition the other tests rest on. If this fails, look at the display setup before
// the picture code.
TEST(PictureOnAPaletteDisplay, TheDisplayIsPaletteBased) {
    const CCreatedDC display(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(display);
    EXPECT_NE(GetDeviceCaps(display.Get(), RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetDeviceCaps(display.Get(), BITSPIXEL), 8);
}

TEST(PictureOnAPaletteDisplay, ThePaletteHoldsEachListedColourOnceInOrder) {
    // Declared before the picture, so the picture is destroyed first, while its parent object
    // still exists.
    const CParentWindow parent;
    ASSERT_TRUE(parent.Get());
    CMetafilePicture picture;
    ASSERT_TRUE(picture.Attach(kItem, parent.Get()));
    ASSERT_TRUE(picture.LoadResourcePicture(IDM_COLOURS, GetModuleHandleA(nullptr)));
    EXPECT_EQ(picture.GetStatus(), 0);
    // Background, text, pen, solid and hatched brush, pixel, flood fill,
    // extended flood fill; no null, pattern-style or bitmap pattern brush.
    const std::vector<COLORREF> expected = {RGB(10, 20, 30),   RGB(40, 50, 60),   RGB(70, 80, 90),
                                            RGB(100, 110, 120), RGB(130, 140, 150), RGB(160, 170, 180),
                                            RGB(190, 200, 210), RGB(220, 230, 240)};
    // Comparing whole lists checks order, count and the lack of repeats at once.
    EXPECT_EQ(Entries(picture.GetPalette()), expected);
}

TEST(PictureOnAPaletteDisplay, LoadingAgainReplacesThePalette) {
    const CParentWindow parent;
    CMetafilePicture picture;
    ASSERT_TRUE(picture.Attach(kItem, parent.Get()));
    ASSERT_TRUE(picture.LoadResourcePicture(IDM_COLOURS, GetModuleHandleA(nullptr)));
    ASSERT_TRUE(picture.LoadResourcePicture(IDM_COLOURS, GetModuleHandleA(nullptr)));
    // If the second load added its colours to those of the first, there would be 16.
    EXPECT_EQ(Entries(picture.GetPalette()).size(), 8u);
}

}  // namespace
