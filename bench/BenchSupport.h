#pragma once

#include <windows.h>
#include <string>

// The time between two QueryPerformanceCounter readings.
double Seconds(LARGE_INTEGER from, LARGE_INTEGER to);
// The build's bin folder, seen from a benchmark in the build's bench folder;
// ends with a backslash.
std::string BinFolder();
// A file of that name in the temp folder.
std::string TempPath(const std::string& name);
// Writes the file anew with these bytes.
void WriteWholeFile(const std::string& path, const std::string& bytes);
// A flat spreadsheet file of one sheet, Sheet1, holding these rows and columns.
std::string SpreadsheetDocument(const std::string& tableContent);
