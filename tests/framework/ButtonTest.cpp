/*
 * Checks how a dialog hands WM_DRAWITEM to the button object attached to an item, and what happens
 * to the items and messages that object does not take. Each test opens a real modal dialog:
 * OnInitDialog attaches the button and posts WM_APP, whose handler runs the test's check and then
 * ends the dialog. The checks paint through Redraw and compare two counters, the draws of the
 * button and the WM_DRAWITEM messages that reached the dialog's OnMessage.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <functional>
#include <stdexcept>
#include "framework/Button.h"
#include "framework/Dialog.h"
#include "tests/framework/DialogTemplate.h"

namespace {

constexpr int kDrawn = 100;     // taken over by a CButton
constexpr int kUnclaimed = 101;  // owner-drawn, no object of ours
constexpr COLORREF kMarker = RGB(255, 0, 255);

// Paints its item in the marker colour, or throws when told to.
class CFilledButton : public CButton {
public:
    void DrawItem(const DRAWITEMSTRUCT* item) override {
        // Counted before the throw, so a failed drawing is seen as an attempt.
        ++draws;
        if (fail) throw std::runtime_error("drawing failed");
        const HBRUSH brush = CreateSolidBrush(kMarker);
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
    }
    int draws = 0;
    bool fail = false;
};

// A modal framework dialog with two owner-drawn buttons; the check runs
// once the dialog shows, then the dialog ends with IDOK.
class CButtonDialog : public CDialog {
public:
    explicit CButtonDialog(std::function<void(CButtonDialog&)> check) : CDialog(nullptr), m_check(std::move(check)) {
        m_template.AddButton(kDrawn, BS_OWNERDRAW, L"Drawn", 10, 10, 60, 30);
        m_template.AddButton(kUnclaimed, BS_OWNERDRAW, L"Unclaimed", 80, 10, 60, 30);
        InitModalIndirect(m_template.Get());
    }

    CFilledButton button;
    int drawItemsSeen = 0;  // WM_DRAWITEM that reached OnMessage, by item id
    int lastSeenId = 0;

protected:
    BOOL OnInitDialog() override {
        button.SubclassDlgItem(kDrawn, m_hWnd);
        // Posted and not sent, so the check runs from the message loop after OnInitDialog has
        // returned.
        PostMessageA(m_hWnd, WM_APP, 0, 0);
        return TRUE;
    }
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        // Counting leaves handled alone, so the message goes on as if nobody had looked at it.
        if (message == WM_DRAWITEM) {
            ++drawItemsSeen;
            lastSeenId = static_cast<int>(wParam);
        }
        if (message == WM_APP) {
            // A failed ASSERT in the check only leaves the lambda, so EndDialog still runs and
            // DoModal returns.
            m_check(*this);
            EndDialog(IDOK);
            handled = true;
        }
        return 0;
    }

private:
    CTestDialogTemplate m_template;
    std::function<void(CButtonDialog&)> m_check;
};

COLORREF PixelOf(HWND window, int x, int y) {
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// UpdateWindow sends WM_PAINT at once, so the counters and pixels can be read as soon as this
// returns.
void Redraw(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// Each request must arrive in one place only: at the button for the item it took over, at
// OnMessage for the other.
TEST(ButtonTest, TheDialogReflectsDrawItemToTheButtonThatTookTheItemOver) {
    CButtonDialog dialog([](CButtonDialog& d) {
        const HWND item = d.GetDlgItem(kDrawn);
        EXPECT_EQ(d.button.GetSafeHwnd(), item);
        // Painting while the dialog opened may have counted already, so both counters start again
        // from zero.
        d.drawItemsSeen = 0;
        d.button.draws = 0;
        Redraw(item);
        EXPECT_EQ(d.button.draws, 1);
        EXPECT_EQ(d.drawItemsSeen, 0) << "a reflected item reached OnMessage too";
        EXPECT_EQ(PixelOf(item, 5, 5), kMarker);

        Redraw(d.GetDlgItem(kUnclaimed));
        EXPECT_EQ(d.drawItemsSeen, 1);
        EXPECT_EQ(d.lastSeenId, kUnclaimed);
        EXPECT_EQ(d.button.draws, 1);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The button object outlives the window here, so it must not keep the dead handle.
    EXPECT_EQ(dialog.button.GetSafeHwnd(), nullptr) << "the button let go when its window went";
}

// Attaching puts another window procedure in front of the item's own. The text and the dialog code
// must still come from the original one.
TEST(ButtonTest, WhatTheButtonDoesNotHandleGoesOnToTheItemsOwnProcedure) {
    CButtonDialog dialog([](CButtonDialog& d) {
        const HWND item = d.GetDlgItem(kDrawn);
        SetWindowTextA(item, "Renamed");
        char text[32] = {};
        GetWindowTextA(item, text, sizeof text);
        EXPECT_STREQ(text, "Renamed");
        EXPECT_NE(SendMessageA(item, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// The exception must not leave through the window procedure. It is caught on the way, and the
// request counts as not reflected.
TEST(ButtonTest, AnExceptionWhileDrawingStaysInsideAndTheDialogGoesOn) {
    CButtonDialog dialog([](CButtonDialog& d) {
        d.button.fail = true;
        d.drawItemsSeen = 0;
        Redraw(d.GetDlgItem(kDrawn));
        EXPECT_EQ(d.button.draws > 0, true);
        // Not drawn: the message goes on as an unclaimed one.
        EXPECT_EQ(d.drawItemsSeen, 1);
        EXPECT_TRUE(IsWindow(d.GetSafeHwnd()));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// The inner scope ends the button object while its window lives on, the reverse of a normal
// closing.
TEST(ButtonTest, AButtonGoneBeforeItsWindowGivesTheWindowItsProcedureBack) {
    CButtonDialog dialog([](CButtonDialog& d) {
        const HWND item = d.GetDlgItem(kUnclaimed);
        // Kept to prove that attaching replaces the procedure and that the destructor puts this
        // same one back.
        const LONG_PTR own = GetWindowLongPtrA(item, GWLP_WNDPROC);
        {
            CFilledButton passing;
            ASSERT_TRUE(passing.SubclassDlgItem(kUnclaimed, d.GetSafeHwnd()));
            EXPECT_NE(GetWindowLongPtrA(item, GWLP_WNDPROC), own);
            CFilledButton second;
            // Refused attempts must leave the first pairing as it was, which the lookup by handle
            // confirms.
            EXPECT_FALSE(second.SubclassDlgItem(kUnclaimed, d.GetSafeHwnd())) << "an item has one object";
            EXPECT_FALSE(passing.SubclassDlgItem(kDrawn, d.GetSafeHwnd())) << "an object has one item";
            EXPECT_EQ(CWnd::FromHandlePermanent(item), &passing);
        }
        EXPECT_EQ(GetWindowLongPtrA(item, GWLP_WNDPROC), own);
        EXPECT_EQ(CWnd::FromHandlePermanent(item), nullptr);
        // An unknown item id and a missing parent window both give FALSE.
        CFilledButton none;
        EXPECT_FALSE(none.SubclassDlgItem(999, d.GetSafeHwnd()));
        EXPECT_FALSE(none.SubclassDlgItem(kDrawn, nullptr));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// The reflection needs both a button as control type and a window with an attached object. A null
// pointer, the unattached item and the list box type are each turned down.
TEST(ButtonTest, ReflectionClaimsOnlyButtonsOfOurs) {
    EXPECT_FALSE(AfxReflectDrawItem(nullptr));
    CButtonDialog dialog([](CButtonDialog& d) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.hwndItem = d.GetDlgItem(kUnclaimed);
        EXPECT_FALSE(AfxReflectDrawItem(&item));
        item.hwndItem = d.GetDlgItem(kDrawn);
        // The accepted call really runs DrawItem, which fills the rectangle through this device
        // context, so both must be genuine.
        item.hDC = GetDC(item.hwndItem);
        GetClientRect(item.hwndItem, &item.rcItem);
        // The window is the attached button, so only the control type can cause the refusal.
        item.CtlType = ODT_LISTBOX;
        EXPECT_FALSE(AfxReflectDrawItem(&item));
        item.CtlType = ODT_BUTTON;
        EXPECT_TRUE(AfxReflectDrawItem(&item));
        ReleaseDC(item.hwndItem, item.hDC);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
