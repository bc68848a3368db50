/*
 * Paints a picture frame control in a real dialog and checks the pixels it leaves and the target
 * rectangles it hands to its picture. Show builds the dialog, subclasses its picture item with the
 * frame, sets the style, paints and reads the pixels into shot; the tests then change a setting
 * and compare again. The list of targets in CMarkedFrame serves both as the layout to check and as
 * a count of redraws. The frame is kept across dialogs, so a test that calls Show twice first
 * clears the targets and unsubclasses the old window.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <string>
#include <vector>
#include "graphics/PictureFrame.h"
#include "tests/graphics/MetafileFixtures.h"
#include "tests/graphics/PictureDialog.h"

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 90;
constexpr COLORREF kMarker = RGB(255, 0, 255);
constexpr COLORREF kFill = RGB(0, 128, 255);

// A frame whose picture is the marker colour one pixel inside the target,
// so the target's edge shows what lies under the picture; it records each
// target and the background colour of each paint.
class CMarkedFrame : public CPictureFrame {
public:
    void DrawItem(const DRAWITEMSTRUCT* item) override {
        // Read before the base class paints, because painting may leave another background colour
        // in the same DC.
        background = GetBkColor(item->hDC);
        CPictureFrame::DrawItem(item);
    }
    using CPictureFrame::MarkPictureChanged;

    // Grows by one for each DrawPicture call, so its size tells a real redraw from a paint that
    // copies an older bitmap.
    std::vector<RECT> targets;
    COLORREF background = CLR_INVALID;

protected:
    void DrawPicture(CDC& dc, const RECT& target) override {
        targets.push_back(target);
        RECT inner = target;
        // A target of {4, 4, 116, 86} gets the marker in {5, 5, 115, 85}, which leaves a ring one
        // pixel wide.
        InflateRect(&inner, -1, -1);
        dc.FillSolidRect(inner, kMarker);
    }
};

// A function rather than a constant, since the colour belongs to the user's scheme and is known at
// run time; PixelCheck stores a pointer to it.
COLORREF Shadow() { return GetSysColor(COLOR_BTNSHADOW); }
COLORREF Light() { return GetSysColor(COLOR_BTNHIGHLIGHT); }
COLORREF Outline() { return GetSysColor(COLOR_WINDOWFRAME); }

// Right and bottom are exclusive, as usual for a RECT: Inset(10) is {10, 10, 110, 80}.
RECT Inset(int by) { return RECT{by, by, kWidth - by, kHeight - by}; }

class PictureFrameTest : public testing::Test {
protected:
    // Assigning the new dialog destroys the previous one, so a frame still attached to the old
    // window must be unsubclassed before this call. A failed ASSERT returns from Show alone, not
    // from the test that called it.
    void Show(DWORD style, const std::wstring& caption = L"") {
        dialog = std::make_unique<CPictureDialog>(kWidth, kHeight, caption);
        // The frame has to own the window before the style is set and the dialog painted, or the
        // paint would not reach its DrawItem.
        ASSERT_TRUE(frame.SubclassDlgItem(CPictureDialog::kPictureItem, dialog->Window()));
        frame.SetFillColor(kFill);
        frame.SetStyle(style);
        dialog->Paint();
        shot = dialog->Read();
        // LastTarget calls back() on this vector, which is undefined while it is empty.
        ASSERT_FALSE(frame.targets.empty());
    }
    RECT LastTarget() const { return frame.targets.back(); }
    // The picture's target, its edge in the fill colour, the marker inside.
    void ExpectPicture(const RECT& expected, const std::string& trace) {
        SCOPED_TRACE(trace);
        EXPECT_EQ(Describe(LastTarget()), Describe(expected));
        RECT inner = expected;
        InflateRect(&inner, -1, -1);
        EXPECT_TRUE(AllPixels(shot, inner, kMarker));
        // The marker stops one pixel short of the target, so the target's first and last rows must
        // still show the fill colour. This proves that the area was filled before the picture was
        // drawn.
        EXPECT_TRUE(AllPixels(shot, {expected.left, expected.top, expected.right, expected.top + 1}, kFill));
        EXPECT_TRUE(AllPixels(shot, {expected.left, expected.bottom - 1, expected.right, expected.bottom}, kFill));
    }

    // Members are destroyed in reverse order, so the dialog goes before the frame that subclasses
    // its item.
    CMarkedFrame frame;
    std::unique_ptr<CPictureDialog> dialog;
    CPictureDialog::Shot shot;
};

struct PixelCheck {
    int x, y;
    COLORREF (*colour)();
};

// Styles without a caption: picture inset, and pixels of the frame.
struct PlainRow {
    DWORD style;
    int inset;
    bool clientInFill;  // else the background
    std::vector<PixelCheck> pixels;
};

COLORREF FillColour() { return kFill; }

TEST_F(PictureFrameTest, EachStyleWithoutACaptionLaysOutItsFrameAndPicture) {
    // The insets are the width of the frame's lines plus 8: etched 2 + 8 = 10, a single outline 1
    // + 8 = 9, three raised or sunken lines with an outline 4 + 8 = 12. Without a frame the inset
    // is 4.
    const std::vector<PlainRow> rows = {
        // No frame: the background, the picture 4 in.
        {0x000, 4, false, {}},
        // Etched: shadow at the edge, light one pixel right and down.
        {0x012, 10, true, {{0, 0, Shadow}, {1, 1, Light}, {kWidth - 2, 5, Shadow}, {kWidth - 1, 5, Light},
                           {5, kHeight - 2, Shadow}, {5, kHeight - 1, Light}, {2, 2, FillColour}}},
        // The unused combinations, consistent with them.
        {0x001, 9, true, {{0, 0, Outline}, {kWidth - 1, kHeight - 1, Outline}, {1, 1, FillColour}}},
        {0x003, 9, true, {{0, 40, Outline}, {1, 40, FillColour}}},
        {0x022, 12, true, {{0, 0, Light}, {2, 2, Light}, {kWidth - 1, 40, Shadow}, {kWidth - 3, 40, Shadow},
                           {40, kHeight - 1, Shadow}, {3, 3, Outline}, {kWidth - 4, 40, Outline}, {4, 4, FillColour}}},
        {0x032, 12, true, {{0, 0, Outline}, {kWidth - 1, 40, Outline}, {1, 1, Light}, {3, 3, Light},
                           {kWidth - 2, 40, Shadow}, {kWidth - 4, 40, Shadow}, {4, 4, FillColour}}},
        // Kind 0 leaves any look undrawn.
        {0x010, 4, false, {}},
    };
    for (const PlainRow& row : rows) {
        const std::string trace = "style " + std::to_string(row.style);
        frame.targets.clear();
        // On the first round the frame has no window yet; later it still holds the one from the
        // round before.
        if (frame.GetSafeHwnd()) frame.UnsubclassWindow();
        Show(row.style);
        ExpectPicture(Inset(row.inset), trace);
        SCOPED_TRACE(trace);
        // The expected background comes from the paint itself, so the test does not depend on the
        // colour scheme.
        const COLORREF client = row.clientInFill ? kFill : frame.background;
        if (!row.clientInFill) {
            EXPECT_TRUE(AllPixels(shot, {0, 0, kWidth, row.inset}, client));
        }
        for (const PixelCheck& p : row.pixels)
            EXPECT_EQ(ColourName(shot.At(p.x, p.y)), ColourName(p.colour())) << "at " << p.x << "," << p.y;
    }
}

TEST_F(PictureFrameTest, TheGroupBoxStyleCutsTheFrameWithItsCaption) {
    Show(0x113);
    // The caption is empty, yet the frame keeps a strip and a gap for it, as large as those of a
    // single blank.
    const SIZE text = TextSize(dialog->Item(), " ");
    const int strip = text.cy + 4;
    // The frame's top edge runs through the middle of the caption strip. With text 16 high the
    // strip is 20, the line is at 10 and the picture starts at 20 + 4 = 24.
    const int line = strip / 2;
    // The width of the etched frame: one shadow and one light line.
    const int d = 2;
    ExpectPicture({d + 4, strip + 4, kWidth - d - 4, kHeight - d - 4}, "0x113");
    const COLORREF background = frame.background;
    // Above the frame line: the background.
    EXPECT_TRUE(AllPixels(shot, {0, 0, kWidth, line}, background));
    // The caption box, text + 4 wide, centred in the strip, on the background.
    const int boxWidth = text.cx + 4;
    // The box is centred between the picture's left and right edges. For text 4 wide the box is 8,
    // so it starts at 6 + (108 - 8) / 2 = 56 and ends before 64.
    const int boxLeft = d + 4 + (kWidth - 2 * (d + 4) - boxWidth) / 2;
    EXPECT_TRUE(AllPixels(shot, {boxLeft, line, boxLeft + boxWidth, line + 2}, background));
    EXPECT_TRUE(AllPixels(shot, {0, line, boxLeft, line + 1}, Shadow()));
    EXPECT_TRUE(AllPixels(shot, {boxLeft + boxWidth, line, kWidth - 1, line + 1}, Shadow()));
    // The light line starts at x = 1 because column 0 belongs to the shadow of the left side.
    EXPECT_TRUE(AllPixels(shot, {1, line + 1, boxLeft, line + 2}, Light()));
    // The frame's sides and bottom along the client's edge.
    EXPECT_TRUE(AllPixels(shot, {0, line, 1, kHeight - 1}, Shadow()));
    EXPECT_TRUE(AllPixels(shot, {1, kHeight - 1, kWidth, kHeight}, Light()));
    // Between frame and picture: the background.
    EXPECT_TRUE(AllPixels(shot, {2, strip, d + 4, kHeight - 2}, background));
}

TEST_F(PictureFrameTest, CaptionsAtTheBottomAndWithoutAFrameFollowTheSameGeometry) {
    Show(0x213);
    const SIZE text = TextSize(dialog->Item(), " ");
    const int strip = text.cy + 4;
    // With text 16 high the strip begins at 90 - 20 = 70, so the picture ends at 66, again 4 away
    // from it.
    const int stripTop = kHeight - strip;
    ExpectPicture({6, 6, kWidth - 6, stripTop - 4}, "0x213");
    EXPECT_EQ(ColourName(shot.At(0, 0)), ColourName(Shadow()));
    // The etched pair ends at the strip's middle: shadow in row 79 and light in row 80 when the
    // strip begins at 70. The short runs near the left edge stay clear of the caption's gap.
    EXPECT_TRUE(AllPixels(shot, {2, stripTop + strip / 2 - 1, 5, stripTop + strip / 2}, Shadow()));
    EXPECT_TRUE(AllPixels(shot, {1, stripTop + strip / 2, 4, stripTop + strip / 2 + 1}, Light()));
    // Below the frame the strip is plain background, and a blank caption leaves no ink in it.
    EXPECT_TRUE(AllPixels(shot, {0, stripTop + strip / 2 + 1, kWidth, kHeight}, frame.background));

    frame.targets.clear();
    frame.UnsubclassWindow();
    Show(0x100);  // a caption, no frame: look 0x00's offset of 1
    // The height of the strip is reused from the first dialog, because the caption is empty here
    // as well. The sides are 1 + 4 = 5.
    ExpectPicture({5, strip + 4, kWidth - 5, kHeight - 5}, "0x100");
    EXPECT_TRUE(AllPixels(shot, {0, 0, kWidth, strip + 4}, frame.background));

    frame.targets.clear();
    frame.UnsubclassWindow();
    Show(0x313);  // both bits: the top wins
    // Had the bottom won, the target would start at 6 and end above the strip.
    ExpectPicture({6, strip + 4, kWidth - 6, kHeight - 6}, "0x313");
}

// The width of the background run that cuts the caption's frame line.
int CaptionGap(const CPictureDialog::Shot& shot, int line) {
    int gap = 0;
    // Two columns at either end are skipped, because the frame's own sides cross the line there.
    // Letters that cross the line lie inside the gap and differ from the shadow colour, so they
    // count towards its width.
    for (int x = 2; x < shot.width - 2; ++x)
        if (shot.At(x, line) != Shadow()) ++gap;
    return gap;
}

TEST_F(PictureFrameTest, TheCaptionIsTheWindowTextWithOrWithoutPrefixProcessing) {
    Show(0x113, L"&Sample");
    const SIZE prefixed = TextSize(dialog->Item(), "&Sample");
    const SIZE plain = TextSize(dialog->Item(), "&Sample", DT_NOPREFIX);
    // With prefix processing the ampersand is not drawn but underlines the next letter, so the
    // text is narrower. Without this difference the two gaps could not be told apart.
    ASSERT_LT(prefixed.cx, plain.cx);
    const int line = (prefixed.cy + 4) / 2;
    EXPECT_EQ(CaptionGap(shot, line), prefixed.cx + 4);
    // Text is drawn in the box.
    bool ink = false;
    for (int y = 0; y < prefixed.cy + 4; ++y)
        for (int x = 0; x < kWidth; ++x) ink = ink || shot.At(x, y) != frame.background;
    EXPECT_TRUE(ink);

    // SetStyle repaints by itself, so the pixels are read without another Paint. The added bit
    // 0x2000 turns prefix processing off, and the gap grows by the width of the ampersand.
    frame.SetStyle(0x2113);
    shot = dialog->Read();
    EXPECT_EQ(CaptionGap(shot, line), plain.cx + 4);
}

TEST_F(PictureFrameTest, TheHighlightBorderTakesThreeRingsAndInsetsThePictureBySeven) {
    Show(0x812);
    // The etched frame alone puts the picture at 10; the highlight border adds 7, made of three
    // rings and four pixels of fill. The room is taken even while the highlight is off, so
    // switching it does not move the picture.
    ExpectPicture(Inset(17), "not highlighted");
    EXPECT_TRUE(AllPixels(shot, {10, 10, kWidth - 10, 17}, kFill)) << "rings in the fill colour";

    frame.SetHighlight(TRUE);
    shot = dialog->Read();
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Rings 10, 11 and 12 are checked on their four sides. For ring 10 the bottom row is 90 - 10 -
    // 1 = 79 and the right column is 109.
    for (int ring = 10; ring < 13; ++ring) {
        SCOPED_TRACE("ring " + std::to_string(ring));
        EXPECT_TRUE(AllPixels(shot, {ring, ring, kWidth - ring, ring + 1}, highlight));
        EXPECT_TRUE(AllPixels(shot, {ring, kHeight - ring - 1, kWidth - ring, kHeight - ring}, highlight));
        EXPECT_TRUE(AllPixels(shot, {ring, ring, ring + 1, kHeight - ring}, highlight));
        EXPECT_TRUE(AllPixels(shot, {kWidth - ring - 1, ring, kWidth - ring, kHeight - ring}, highlight));
    }
    EXPECT_TRUE(AllPixels(shot, {13, 13, kWidth - 13, 17}, kFill));
    EXPECT_EQ(Describe(LastTarget()), Describe(Inset(17)));

    frame.SetHighlight(FALSE);
    shot = dialog->Read();
    EXPECT_TRUE(AllPixels(shot, {10, 10, kWidth - 10, 17}, kFill));
}

TEST_F(PictureFrameTest, TheFocusRectangleRunsTwoPixelsOutsideThePicture) {
    Show(0x012);
    SetForegroundWindow(dialog->Window());
    // The focus starts on the button, so that the first shot shows the frame without its focus
    // rectangle.
    SetFocus(GetDlgItem(dialog->Window(), IDOK));
    dialog->Paint();
    const CPictureDialog::Shot before = dialog->Read();
    SetFocus(dialog->Item());
    ASSERT_EQ(GetFocus(), dialog->Item());
    dialog->Paint();
    const CPictureDialog::Shot focused = dialog->Read();
    // The picture lies at 10, so the rectangle two pixels outside it covers {8, 8, 112, 82}.
    const RECT ring = Inset(8);
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (before.At(x, y) == focused.At(x, y)) continue;
            ++changed;
            const bool onRing = ((x == ring.left || x == ring.right - 1) && y >= ring.top && y < ring.bottom) ||
                                ((y == ring.top || y == ring.bottom - 1) && x >= ring.left && x < ring.right);
            EXPECT_TRUE(onRing) << "changed at " << x << "," << y;
        }
    // A focus rectangle is dotted, so not each pixel of the ring changes. The test therefore asks
    // that changes occur and that they stay on the ring.
    EXPECT_GT(changed, 0);

    SetFocus(GetDlgItem(dialog->Window(), IDOK));
    dialog->Paint();
    // Comparing whole shots shows that losing the focus leaves no dots behind.
    EXPECT_TRUE(dialog->Read() == before);
}

TEST_F(PictureFrameTest, WithTheKeyboardStyleKeysArePostedToTheParent) {
    Show(0x1113);
    const HWND item = dialog->Item();
    const LRESULT code = SendMessageA(item, WM_GETDLGCODE, 0, 0);
    // These bits tell the dialog manager to pass arrows and characters to the control instead of
    // using them for navigation.
    EXPECT_EQ(code & (DLGC_WANTARROWS | DLGC_WANTCHARS), DLGC_WANTARROWS | DLGC_WANTCHARS);
    const WPARAM id = CPictureDialog::kPictureItem;
    const std::vector<WPARAM> reported = {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
    for (WPARAM key : reported) {
        SCOPED_TRACE("key " + std::to_string(key));
        SendMessageA(item, WM_KEYDOWN, key, 0);
        // The message carries the control's id first and the key second. The messages are taken
        // after each key, so an extra one would fail here.
        EXPECT_EQ(dialog->TakeKeyMessages(), (std::vector<std::pair<WPARAM, LPARAM>>{{id, static_cast<LPARAM>(key)}}));
    }
    // Insert alone, other keys and other characters: nothing.
    for (WPARAM key : {static_cast<WPARAM>(VK_INSERT), static_cast<WPARAM>(VK_DELETE), static_cast<WPARAM>('C')})
        SendMessageA(item, WM_KEYDOWN, key, 0);
    SendMessageA(item, WM_CHAR, 'c', 0);
    EXPECT_TRUE(dialog->TakeKeyMessages().empty());
    // Ctrl+Insert, and the character of Ctrl+C.
    BYTE keys[256];
    // SendMessage to a window of the same thread calls its procedure directly, so the key state
    // set for this thread is what the handler sees. The high bit, 0x80, means that the key is
    // down.
    GetKeyboardState(keys);
    const BYTE control = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(item, WM_KEYDOWN, VK_INSERT, 0);
    // Ctrl is released again before the character is sent: code 3 already stands for Ctrl+C and
    // needs no key state.
    keys[VK_CONTROL] = control;
    SetKeyboardState(keys);
    SendMessageA(item, WM_CHAR, 3, 0);
    // Both ways of asking for a copy arrive as VK_INSERT, so the parent has one case to handle.
    EXPECT_EQ(dialog->TakeKeyMessages(),
              (std::vector<std::pair<WPARAM, LPARAM>>{{id, VK_INSERT}, {id, VK_INSERT}}));

    frame.SetStyle(0x113);
    EXPECT_EQ(SendMessageA(item, WM_GETDLGCODE, 0, 0) & (DLGC_WANTARROWS | DLGC_WANTCHARS), 0);
    SendMessageA(item, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageA(item, WM_CHAR, 3, 0);
    EXPECT_TRUE(dialog->TakeKeyMessages().empty());
}

TEST_F(PictureFrameTest, SetDepthTakesTheOutlineFromTheSignAndRepaintsOnlyRaisedLooks) {
    Show(0x022);
    ExpectPicture(Inset(12), "depth 3 with the outline");
    // DrawPicture calls are counted from here, so a repaint shows as one more target.
    const size_t paints = frame.targets.size();
    frame.SetDepth(0);
    EXPECT_EQ(frame.targets.size(), paints) << "0 changes nothing";

    frame.SetDepth(-2);  // no outline, two lines: repainted at once
    // The inset shrinks from 12 to 10: two lines plus 8, with no outline.
    EXPECT_EQ(frame.targets.size(), paints + 1);
    shot = dialog->Read();
    ExpectPicture(Inset(10), "depth 2 without the outline");
    EXPECT_EQ(ColourName(shot.At(1, 1)), ColourName(Light()));
    EXPECT_EQ(ColourName(shot.At(2, 2)), ColourName(kFill));

    frame.SetStyle(0x012);
    const size_t etched = frame.targets.size();
    // The depth is stored although nothing is repainted; the raised style set next shows it, with
    // 1 + 5 + 8 = 14.
    frame.SetDepth(5);
    EXPECT_EQ(frame.targets.size(), etched) << "an etched frame is not repainted";
    frame.SetStyle(0x032);
    shot = dialog->Read();
    ExpectPicture(Inset(14), "the outline and five lines");
    EXPECT_EQ(ColourName(shot.At(0, 0)), ColourName(Outline()));
    // Pixel 0 is the outline and 1 to 5 are the light lines, so this is the innermost of them.
    EXPECT_EQ(ColourName(shot.At(5, 5)), ColourName(Light()));
}

TEST_F(PictureFrameTest, ErasingTheBackgroundDoesNothing) {
    Show(0x113);
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and could not
    // keep the marker's colour.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    SetPixel(memory, 1, 1, kMarker);
    // A nonzero result tells Windows that the background needs no further erasing, while the
    // marker proves that no pixel was touched.
    EXPECT_NE(SendMessageA(dialog->Item(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 0);
    EXPECT_EQ(GetPixel(memory, 1, 1), kMarker);
    // A bitmap must be selected out of its DC before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(PictureFrameTest, WithoutTheOffscreenStyleEveryPaintRedrawsAll) {
    Show(0x113);
    const size_t paints = frame.targets.size();
    dialog->Paint();
    dialog->Paint();
    EXPECT_EQ(frame.targets.size(), paints + 2);
}

TEST_F(PictureFrameTest, OffscreenPaintsRedrawOnlyWhatChanged) {
    Show(0x4113);
    // Show painted once with the off-screen bit newly set: all of it.
    const size_t base = frame.targets.size();
    const CPictureDialog::Shot first = shot;

    // Nothing changed: the bitmap is only copied.
    dialog->Paint();
    EXPECT_EQ(frame.targets.size(), base);
    EXPECT_TRUE(dialog->Read() == first);
    // A new fill colour alone sets no flag: still only copied.
    const COLORREF green = RGB(0, 160, 0);
    frame.SetFillColor(green);
    EXPECT_EQ(frame.targets.size(), base);
    EXPECT_TRUE(dialog->Read() == first);

    // The picture changed: its area, inflated by 3, refilled and redrawn.
    frame.MarkPictureChanged();
    dialog->Paint();
    ASSERT_EQ(frame.targets.size(), base + 1);
    shot = dialog->Read();
    const RECT picture = LastTarget();
    // The fill reaches down to the first row of the target, where the marker has not begun. The
    // frame is 4 away from the picture, so refilling 3 leaves one column of background, which the
    // next check looks at.
    EXPECT_TRUE(AllPixels(shot, {picture.left - 3, picture.top - 3, picture.right + 3, picture.top + 1}, green));
    EXPECT_TRUE(AllPixels(shot, {picture.left - 4, picture.top, picture.left - 3, picture.bottom}, frame.background));
    EXPECT_EQ(ColourName(shot.At(picture.left + 1, picture.top + 1)), ColourName(kMarker));

    // A new caption: all of it again.
    SetWindowTextA(dialog->Item(), "Changed caption");
    dialog->Paint();
    ASSERT_EQ(frame.targets.size(), base + 2);
    shot = dialog->Read();
    const SIZE text = TextSize(dialog->Item(), "Changed caption");
    EXPECT_EQ(CaptionGap(shot, (text.cy + 4) / 2), text.cx + 4);
    EXPECT_TRUE(AllPixels(shot, {picture.left - 4, picture.top, picture.left - 3, picture.bottom}, frame.background));

    // A new size: a new bitmap, all of it again.
    dialog->Resize(kWidth + 20, kHeight);
    dialog->Paint();
    // At least one more, because resizing may cause a paint of its own before the explicit one.
    ASSERT_GE(frame.targets.size(), base + 3);
    // The right edge follows the new width: 140 - 6 = 134.
    EXPECT_EQ(LastTarget().right, kWidth + 20 - 6);
    const size_t resized = frame.targets.size();
    dialog->Paint();
    EXPECT_EQ(frame.targets.size(), resized);

    // A style with the off-screen bit: all of it again.
    frame.SetStyle(0x4012);
    // The style change redraws without a call to Paint, as it does without the off-screen bit.
    EXPECT_EQ(frame.targets.size(), resized + 1);
    EXPECT_EQ(Describe(LastTarget()), Describe({10, 10, kWidth + 20 - 10, kHeight - 10}));
}

}  // namespace
