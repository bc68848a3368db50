#pragma once

#include "framework/WinApp.h"

// The library's application object: its module is where the dialog's
// templates load from. The library keeps no state between calls.
class CArtPickerApp : public CWinApp {
public:
    CArtPickerApp();
};
