#pragma once

#include "framework/Palette.h"
#include "graphics/DIB.h"

// A palette of a bitmap's colours. It reports the run-time class of CPalette.
class CDibPalette : public CPalette {
public:
    // One entry per colour-table entry of the bitmap; fails for a bitmap
    // without colour table.
    BOOL Create(const CDIB& dib);
};
