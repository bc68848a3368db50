#pragma once

#include <windows.h>
#include <string>

// The outside choosers of a picture file. Each gives the chosen file's full
// path, or empty when the user cancelled or the chooser is not installed.

// artpicker's graphic-file open dialog, from the shared folder.
std::string PickGraphicFile(HWND owner);
// The clip-art gallery, clipview.dll in the gallery's program folder.
std::string PickClipart(HWND owner);
