#pragma once

#include <windows.h>

// Delivers every message waiting in the thread's queue, so windows stay
// responsive and automation calls are served while a caller waits. A
// WM_QUIT is put back for the main loop; FALSE then.
BOOL AfxPumpMessages();

// Waits up to the given time for a message to arrive, then delivers what
// has come. FALSE when the program is to end.
BOOL AfxWaitMessages(DWORD timeoutMs);
