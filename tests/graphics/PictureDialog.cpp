/*
 * Builds a real dialog on the screen so that tests can see what an owner-drawn picture item
 * paints. The constructor creates and places the controls in pixels; Paint then forces a repaint,
 * which reaches the picture through the dialog's WM_DRAWITEM, and Read takes the pixels from the
 * screen. The free functions below judge such a shot or measure text for comparison with it.
 */
#include "tests/graphics/PictureDialog.h"

#include <cstdio>
#include "framework/Button.h"
#include "framework/Handle.h"
#include "graphics/PictureFrame.h"

namespace {

// Returning TRUE for WM_INITDIALOG lets Windows set the focus to the first tab stop, the OK
// button.
INT_PTR CALLBACK ReflectingProc(HWND, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_DRAWITEM) return AfxReflectDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return FALSE;
}

}  // namespace

CPictureDialog::CPictureDialog(int width, int height, const std::wstring& caption) {
    m_template.AddButton(IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, L"OK", 150, 4, 40, 14);
    m_template.AddButton(kPictureItem, BS_OWNERDRAW, caption, 4, 4, 100, 100);
    m_dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), m_template.Get(), nullptr, ReflectingProc, 0);
    // Templates measure in dialog units, which depend on the font, so the pixel layout is set
    // here. For a width of 100 the item spans 8 to 108 and OK 120 to 180, in a window 260 wide.
    SetWindowPos(m_dialog, HWND_TOP, 0, 0, width + 160, height + 80, SWP_SHOWWINDOW);
    SetWindowPos(GetDlgItem(m_dialog, IDOK), nullptr, width + 20, 8, 60, 24, SWP_NOZORDER | SWP_NOACTIVATE);
    Resize(width, height);
    UpdateWindow(m_dialog);
}

CPictureDialog::~CPictureDialog() {
    // Null when the dialog could not be created.
    if (m_dialog) DestroyWindow(m_dialog);
}

void CPictureDialog::Resize(int width, int height) const {
    SetWindowPos(Item(), nullptr, 8, 8, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPictureDialog::Paint() const {
    InvalidateRect(Item(), nullptr, FALSE);
    // Sends the paint message directly, without a message loop, so the drawing request has been
    // handled when this returns.
    UpdateWindow(Item());
}

CPictureDialog::Shot CPictureDialog::Read() const { return ShootClient(Item()); }

std::vector<std::pair<WPARAM, LPARAM>> CPictureDialog::TakeKeyMessages() const {
    std::vector<std::pair<WPARAM, LPARAM>> keys;
    MSG message;
    // The filter admits just the one message, and removing it means a second call returns only
    // keys posted since.
    while (PeekMessageA(&message, m_dialog, kPictureKeyMessage, kPictureKeyMessage, PM_REMOVE))
        keys.emplace_back(message.wParam, message.lParam);
    return keys;
}

std::string ColourName(COLORREF colour) {
    char text[16];
    // Red comes first, although a COLORREF holds it in the lowest byte: RGB(1, 2, 3) gives
    // #010203.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// A pixel outside the shot counts as a failure, and the bounds are tested before At is called. An
// empty rectangle succeeds.
testing::AssertionResult AllPixels(const CPictureDialog::Shot& shot, const RECT& rect, COLORREF colour) {
    for (LONG y = rect.top; y < rect.bottom; ++y)
        for (LONG x = rect.left; x < rect.right; ++x)
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height || shot.At(x, y) != colour)
                return testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is "
                       << (x < 0 || y < 0 || x >= shot.width || y >= shot.height ? "outside" : ColourName(shot.At(x, y)))
                       << ", not " << ColourName(colour);
    return testing::AssertionSuccess();
}

// Positions go to At without a bounds test, so the rectangle must lie within the shot.
RECT InkBox(const CPictureDialog::Shot& shot, const RECT& rect, COLORREF colour) {
    RECT box{};
    for (LONG y = rect.top; y < rect.bottom; ++y)
        for (LONG x = rect.left; x < rect.right; ++x) {
            if (shot.At(x, y) == colour) continue;
            const RECT pixel{x, y, x + 1, y + 1};
            // UnionRect ignores an empty rectangle, so the zero start does not pull the box to the
            // origin: a single pixel at 5,7 gives 5,7,6,8.
            UnionRect(&box, &box, &pixel);
        }
    return box;
}

SIZE TextSize(HWND item, const std::string& text, UINT format) {
    const CWindowDC dc = AfxGetDC(item);
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(item, WM_GETFONT, 0, 0));
    CSelection selected;
    // A null font means the control uses the system font, which a new device context already has.
    // The selection is declared after dc, so it is destroyed before it.
    if (font) selected = AfxSelect(dc.Get(), font);
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT only grows the rectangle to the text and draws nothing.
    DrawTextA(dc.Get(), text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT | format);
    return SIZE{r.right - r.left, r.bottom - r.top};
}
