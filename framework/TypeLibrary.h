#pragma once

#include <windows.h>
#include <ole2.h>
#include "framework/ComPtr.h"

// The module's own type library: its TYPELIB resource 1, read from the
// module's file (the program's, or the library's for a DLL). Modules
// without one have nothing to register, and these say so by succeeding.

// Registers the library under the module's path (RegisterTypeLib); true
// also when the module has none.
bool AfxRegisterTypeLib();
// Removes the library's registration (UnRegisterTypeLib), its interfaces'
// keys included; true when nothing of it is left registered.
bool AfxUnregisterTypeLib();
// The library's id; false when the module has none.
bool AfxGetTypeLibId(GUID& libraryId);
// The type information of one of the library's types (a dispatch
// interface, a class) by its id; empty when there is no such type.
CComPtr<ITypeInfo> AfxLoadTypeInfo(REFGUID typeId);
