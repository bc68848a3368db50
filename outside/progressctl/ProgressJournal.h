#pragma once

#include <string>

// One line appended to the journal beside the DLL (progressctl.log),
// prefixed with GetTickCount, flushed at once.
void JournalPut(const std::string& member, const std::string& value);
