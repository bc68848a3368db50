#pragma once

#include <windows.h>
#include <string>

// The module whose resources the code reads: the application object's
// module, or the program itself where there is none (a test program that
// links the code and its .rc fragments directly).
HINSTANCE AfxGetResourceHandle();

// A string-table text in the language the system picks (thread locale
// first); empty when the id is missing.
std::string AfxLoadString(UINT id);
std::wstring AfxLoadStringW(UINT id);
