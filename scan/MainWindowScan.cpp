/*
 * Runs one scan from the main window, from creating the control through acquiring to saving, and
 * reports a failure at each stage in a message box.
 */
#include "scan/MainWindowScan.h"

#include "framework/Exception.h"
#include "framework/WinApp.h"
#include "scan/Lead.h"
#include "scan/ScanMessages.h"

namespace {
const char kSavePath[] = "c:\\win95\\desktop\\save.bmp";
}

void ScanIntoFixedFile(HWND mainWindow) {
    CLead lead;
    const RECT rect = {1, 1, 100, 100};
    if (!lead.Create("Lead", WS_VISIBLE, rect, mainWindow, 1000)) {
        AfxMessageBox(kControlNotCreated);
        return;
    }
    // Acquire and Save raise exceptions when the call itself fails, whereas a nonzero result means
    // that the control answered but did not succeed.
    try {
        // Nothing acquired, nothing to save.
        if (lead.Acquire(mainWindow) != 0) {
            AfxMessageBox(kDeviceNotReady);
            return;
        }
        if (lead.Save(kSavePath, kLeadFormatBitmap, 8, 1, false) != 0)
            AfxMessageBox(SaveFailedMessage(kSavePath), MB_ICONEXCLAMATION);
    } catch (const CException& e) {
        e.ReportError();
    }
}
