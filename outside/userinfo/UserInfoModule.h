#pragma once

#include <windows.h>

// The DLL's own module handle, for its resources and its folder.
HINSTANCE UserInfoModule();
