#pragma once

#include <windows.h>
#include <string>

// The two files a stand-in filter keeps beside itself, named like the
// library: NAME.ini, read at each call, says how the filter behaves;
// NAME.log gets one line per event, so tests see what the callers did.

struct FilterSettings {
    int filterInfo = 2;      // [Filter] FilterInfo: GetFilterInfo's answer
    bool noPicture = false;  // [Filter] NoPicture=1: ImportGr gives no metafile
    int pumpMs = 0;          // [Filter] PumpMs: ImportGr pumps messages this long first
};

// Called at process attach, before anything else here.
void SetFilterModule(HMODULE module);

FilterSettings ReadFilterSettings();

// Appends one line to the call log; a log that cannot be written is skipped.
void LogFilterEvent(const std::string& line);
