#pragma once

// The MAPI layouts, with what WIN32_LEAN_AND_MEAN leaves out of windows.h.
#include <windows.h>
#include <objbase.h>
#include <mapix.h>
#include <mapiutil.h>
