#pragma once

#include <windows.h>

// The main window's "&Scan": a visible imaging control in the window
// acquires one image and saves it as an 8-bit bitmap at a fixed path.
void ScanIntoFixedFile(HWND mainWindow);
