#pragma once

#include <windows.h>

// Word's main window: a top-level window of class "OpusApp"; null when
// Word shows none.
HWND TmFindWordWindow();

// Restores Word's window if it is minimised and brings its last active
// pop-up to the foreground; nothing when Word shows no window.
void TmBringWordToFront();
