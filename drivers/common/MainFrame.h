#pragma once

#include "framework/FrameWnd.h"

// A driver program's main window: the framework's frame as it comes.
class CMainFrame : public CFrameWnd {};
