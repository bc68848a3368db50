#pragma once

#include <windows.h>

// Word's main window, waited for while the program keeps serving its
// messages; after each 20 s without it the user chooses Retry or Cancel.
// Null after Cancel.
HWND WaitForWordWindow();
