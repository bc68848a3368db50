#pragma once

#include <windows.h>

// The host's main window, class "XLMAIN", shown while the host is visible.
// Closing it quits the host.
HWND CreateMainWindow();
