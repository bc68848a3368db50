#include <windows.h>

// A library with nothing in it: the tests copy it and give the copy "DIB"
// resources of their own.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
