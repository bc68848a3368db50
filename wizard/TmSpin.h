#pragma once

#include "framework/Button.h"

// The up/down button beside the calendar's year box: an owner-drawn button
// whose upper half adds one to the number in its buddy, the lower half
// takes one off.
class CTmSpin : public CButton {
public:
    void SetBuddy(HWND buddy) { m_buddy = buddy; }

    // BN_CLICKED: steps the buddy's number by the half under the cursor.
    int OnClicked();

    void DrawItem(const DRAWITEMSTRUCT* item) override;

private:
    void InvertHalf(bool upper) const;

    HWND m_buddy = nullptr;
    int m_halfHeight = 0;
};
