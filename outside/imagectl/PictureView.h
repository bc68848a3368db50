#pragma once

#include <windows.h>

class CImagingControl;

// The control's window in its site's window: a visible child at the
// rectangle, painting the control's picture stretched over it, or grey
// while nothing is acquired. Null when it cannot be made.
HWND CreatePictureView(const CImagingControl& control, HWND parent, const RECT& place);

// Undoes the window class's registration as the DLL goes, so that a later
// load does not find the class with the old address of its procedure.
void UnregisterPictureView();
