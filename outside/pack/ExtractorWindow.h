#pragma once

#include <windows.h>
#include <string>
#include "framework/Handle.h"

// The extractor's small window, of class "tty" as a console window of the
// pack's would be, titled with the pack's name while it works.
CWindowHandle CreateExtractorWindow(HINSTANCE instance, const std::string& title, int show);

// Runs the window's messages until it gets WM_CLOSE, or until the time is
// up when nobody closes it.
void RunUntilClosed(HWND window, UINT timeoutMs);

constexpr char kExtractorClass[] = "tty";
