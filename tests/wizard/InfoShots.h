#pragma once

#include <string>
#include "tests/support/Screenshot.h"

// Keeps a screenshot as a 24-bit BMP file named `name`.bmp in the folder
// the environment's PENWELL_SHOTS names, to be looked at; nothing without it.
void KeepShot(const Screenshot& shot, const std::string& name);
