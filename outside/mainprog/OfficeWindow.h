#pragma once

#include <windows.h>
#include <string>

// The main program's window, "Penwell Office": the templates (.fods, .rtf) of a folder
// and the user's favourite templates, and Fill to run the road on the one
// picked, asking where to save. Message 0x600 (sent by the installer after
// it installed favourite templates) reads both folders again.
int RunOfficeWindow(HINSTANCE instance, const std::string& templateFolder, const std::string& driverProgId);

constexpr UINT kTemplatesChanged = WM_USER + 0x200;
