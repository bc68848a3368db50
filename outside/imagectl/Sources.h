#pragma once

#include <windows.h>
#include "outside/imagectl/ImagingFiles.h"
#include "outside/imagectl/Picture.h"

// What an acquisition (and so method 169) answers.
enum AcquireResult : short {
    kAcquired = 0,
    kNoSource = 1,       // kind none, or one this control does not know
    kCancelled = 2,      // the source's window was cancelled
    kDeviceFailed = 3,   // the failing device
    kUnreadable = 4,     // the picture file is missing or cannot be read whole
};

// One picture from the source the settings name. The window source shows
// its dialog, owned by owner, only when showWindow is set. The picture is
// changed only when the result is kAcquired.
AcquireResult AcquireFromSource(const SourceSettings& settings, HWND owner, bool showWindow, Picture& picture);

Picture MakeTestCard(int width, int height);
