#include "shared/WordFront.h"

HWND TmFindWordWindow() { return FindWindowA("OpusApp", nullptr); }

void TmBringWordToFront() {
    const HWND word = TmFindWordWindow();
    if (!word) return;
    if (IsIconic(word)) ShowWindow(word, SW_RESTORE);
    SetForegroundWindow(GetLastActivePopup(word));
}
