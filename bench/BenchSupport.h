#pragma once

#include <windows.h>
#include <string>

// The time between two QueryPerformanceCounter readings.
double Seconds(LARGE_INTEGER from, LARGE_INTEGER to);
// The build's bin folder, seen from a benchmark in the build's bench folder;
// ends with a backslash.
std::string BinFolder();
