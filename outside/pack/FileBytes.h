#pragma once

#include <windows.h>
#include <cstdint>
#include <string>

// Whole files in and out, and the zip format's local date and time.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Creates or replaces the file; its last-written time becomes the given
// one, so that files unpacked twice from one pack are equal in age.
bool WriteWholeFile(const std::string& path, const std::string& bytes, const FILETIME& written);

void DosTimeOf(const FILETIME& utc, uint16_t& dosDate, uint16_t& dosTime);
FILETIME FileTimeOfDos(uint16_t dosDate, uint16_t dosTime);
