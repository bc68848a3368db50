#pragma once

#include <windows.h>

class CWebControl;

// The control's window in its site's window: a child at the rectangle
// showing the control's page, scrolled with its scroll bar or the wheel;
// a click on a link follows it. Null when it cannot be made.
HWND CreatePageView(CWebControl& control, HWND parent, const RECT& place);
// The page changed: laid out anew from the top and painted.
void ShowNewPage(HWND view);

// Undoes the window class's registration as the DLL goes, so that a later
// load does not find the class with the old address of its procedure.
void UnregisterPageView();
