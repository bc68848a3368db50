/*
 * Looks for a top-level window by its class name, serving messages between looks, until it
 * appears, the user cancels or the message wait returns false.
 */
#include "drivers/word/WordWindow.h"

#include <string>
#include "drivers/word/resource.h"
#include "framework/MessagePump.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"

namespace {

const DWORD kPatienceMs = 20000;
// How long to sleep for messages between two looks for the window.
const DWORD kLookEveryMs = 100;

std::string ReplaceFirst(std::string text, const std::string& marker, const std::string& value) {
    const size_t at = text.find(marker);
    if (at != std::string::npos) text.replace(at, marker.size(), value);
    return text;
}

}  // namespace

HWND WaitForWordWindow() {
    const std::string windowClass = AfxLoadString(IDS_WORD_CLASS);
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND window = FindWindowA(windowClass.c_str(), nullptr)) return window;
        if (!AfxWaitMessages(kLookEveryMs)) return nullptr;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100
        // gives 0x200, or 512 ms.
        if (GetTickCount() - start > kPatienceMs) {
            // The user reads the window class's name.
            const std::string text = ReplaceFirst(AfxLoadString(IDS_UNABLE_TO_START), "%1", windowClass);
            if (AfxMessageBox(text, MB_RETRYCANCEL | MB_ICONSTOP | MB_SETFOREGROUND) != IDRETRY) return nullptr;
            // Retry starts a full new period, so the time the message box stood open is not
            // counted.
            start = GetTickCount();
        }
    }
}
