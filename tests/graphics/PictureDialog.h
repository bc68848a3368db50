#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <string>
#include <vector>
#include "tests/framework/DialogTemplate.h"
#include "tests/support/Screenshot.h"

// A visible modeless dialog at the screen's top-left holding one
// owner-drawn button (kPictureItem) of an exact pixel size and an OK button
// that has the focus first, its WM_DRAWITEM
// reflected through AfxReflectDrawItem as a framework dialog does, and the
// pixels of that item read back from the screen.
class CPictureDialog {
public:
    static constexpr int kPictureItem = 400;

    CPictureDialog(int width, int height, const std::wstring& caption = L"");
    ~CPictureDialog();
    CPictureDialog(const CPictureDialog&) = delete;
    CPictureDialog& operator=(const CPictureDialog&) = delete;

    HWND Window() const { return m_dialog; }
    HWND Item() const { return GetDlgItem(m_dialog, kPictureItem); }
    // Gives the item this client size.
    void Resize(int width, int height) const;
    // Paints the item now (invalidated without erasing first).
    void Paint() const;

    // The item's pixels as on the screen, row by row.
    using Shot = Screenshot;
    Shot Read() const;

    // The picture key messages posted to the dialog so far: (id, key).
    std::vector<std::pair<WPARAM, LPARAM>> TakeKeyMessages() const;

private:
    CTestDialogTemplate m_template;
    HWND m_dialog = nullptr;
};

// The bounding box of the rectangle's pixels of another colour than this
// one; empty when there are none.
RECT InkBox(const CPictureDialog::Shot& shot, const RECT& rect, COLORREF colour);
// The size of a line of text in the item's font, as DrawText measures it.
SIZE TextSize(HWND item, const std::string& text, UINT format = 0);

// Whether every pixel of the rectangle has the colour; the first other one
// is named.
testing::AssertionResult AllPixels(const CPictureDialog::Shot& shot, const RECT& rect, COLORREF colour);
std::string ColourName(COLORREF colour);
