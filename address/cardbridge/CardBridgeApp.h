#pragma once

#include "framework/WinApp.h"

// The library's application object: its module is where the message
// texts load from. It has no main window, so the control is created
// without a parent; the library keeps no state between calls.
class CCardBridgeApp : public CWinApp {
public:
    CCardBridgeApp();
};
