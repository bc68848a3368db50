#pragma once

#include <windows.h>

// Objects alive and server locks held: the DLL may go when both are zero.
inline LONG theImagingUsers = 0;
inline void ImagingModuleAddUser() { InterlockedIncrement(&theImagingUsers); }
inline void ImagingModuleRemoveUser() { InterlockedDecrement(&theImagingUsers); }
inline bool ImagingModuleInUse() { return InterlockedCompareExchange(&theImagingUsers, 0, 0) != 0; }
