/*
 * Empties the calling thread's message queue, at once or after a wait with a time limit.
 */
#include "framework/MessagePump.h"

BOOL AfxPumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PeekMessageA has removed the WM_QUIT, so it is posted again with the same exit code;
            // otherwise the main loop would never see it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return FALSE;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return TRUE;
}

BOOL AfxWaitMessages(DWORD timeoutMs) {
    // With no handles given, only input or the timeout ends the wait. The result is not needed:
    // after a timeout the pump just finds nothing to deliver.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs, QS_ALLINPUT);
    return AfxPumpMessages();
}
