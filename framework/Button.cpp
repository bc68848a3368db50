/*
 * Finds the CButton object attached to an owner-drawn button's window and lets it draw, turning
 * any exception into false.
 */
#include "framework/Button.h"

void CButton::DrawItem(const DRAWITEMSTRUCT*) {}

bool AfxReflectDrawItem(const DRAWITEMSTRUCT* item) {
    if (!item || item->CtlType != ODT_BUTTON) return false;
    auto* button = dynamic_cast<CButton*>(CWnd::FromHandlePermanent(item->hwndItem));
    if (!button) return false;
    try {
        button->DrawItem(item);
        return true;
    } catch (...) {
        return false;
    }
}
