#pragma once

#include <windows.h>
#include <string>

// The control's settings file and journal sit beside its DLL
// (imagectl.ini, imagectl.log), so that each test's copy has its own.

// What [Source] of the settings file says, read afresh at each call.
struct SourceSettings {
    std::string kind = "none";  // none, file, testcard, window or failing
    std::string file;           // the picture of kind file
    int width = 101;            // the test card's size
    int height = 61;
};
SourceSettings ReadSourceSettings();
// Writes Kind=; false when the file cannot be written.
bool WriteSourceKind(const std::string& kind);

