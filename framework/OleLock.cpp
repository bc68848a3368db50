/*
 * Keeps an interlocked count, so holders on different threads can change it; the step to zero
 * posts WM_QUIT to the calling thread.
 */
#include "framework/OleLock.h"

#include <windows.h>
#include "framework/ServerApp.h"

namespace {
LONG locks = 0;
}

void AfxOleLockApp() { InterlockedIncrement(&locks); }

void AfxOleUnlockApp() {
    if (InterlockedDecrement(&locks) == 0) {
        CServerApp* app = AfxGetServerApp();
        if (app && !app->HasMainWindow()) PostQuitMessage(0);
    }
}
