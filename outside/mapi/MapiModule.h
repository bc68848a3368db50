#pragma once

#include <windows.h>

// The DLL's own module handle, for its dialogs.
HINSTANCE MapiModule();
