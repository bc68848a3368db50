#pragma once

#include <windows.h>
#include <string>
#include "framework/OleDispatchDriver.h"

// The scanner server's dialog, "Imagegrab.ScanDlg": the connection is made
// on the first scan and kept until the object goes, or until a call fails
// (the server may be gone; the next scan connects afresh).
class CScanConnection {
public:
    // Runs the scan dialog owned by the wizard, the wizard disabled while it
    // runs. The scanned bitmap's path, or empty when nothing was scanned;
    // an automation error has been reported then.
    std::string Scan(HWND wizard);

private:
    COleDispatchDriver m_scanner;
};

// The installation's reason to switch scanning off ("ScanDisableMsg" of the
// product key), at most 259 characters; empty when scanning is allowed.
std::string ScanDisableMessage();
