#pragma once

#include "framework/Wnd.h"

// An owner-drawn button: takes over a dialog's item (SubclassDlgItem) and
// draws it when its parent reflects WM_DRAWITEM through AfxReflectDrawItem.
class CButton : public CWnd {
public:
    // Draws the item; the default draws nothing.
    virtual void DrawItem(const DRAWITEMSTRUCT* item);
};

// Hands a parent's WM_DRAWITEM to the button object of this module that
// took the item over; true when there is one and it drew. Nothing thrown
// while drawing leaves it.
bool AfxReflectDrawItem(const DRAWITEMSTRUCT* item);
