/*
 * Writes a screenshot to disk for viewing, and silently does nothing when the variable is empty or
 * the shot has no area.
 */
#include "tests/wizard/InfoShots.h"

#include <cstdlib>
#include "tests/support/TestFiles.h"

void KeepShot(const Screenshot& shot, const std::string& name) {
    const char* folder = std::getenv("PENWELL_SHOTS");
    if (!folder || !*folder || shot.width <= 0 || shot.height <= 0) return;
    WriteFileText(std::string(folder) + "\\" + name + ".bmp", BitmapFile(shot));
}
