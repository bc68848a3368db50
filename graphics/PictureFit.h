#pragma once

#include <windows.h>

// The viewport for a picture w x h (metafile units) in the target
// rectangle. With keepAspect a picture smaller than the target both ways
// keeps one unit per pixel, centred; any other is scaled to fit, centred
// across the leftover. Without it the picture fills the target. The sizes
// are taken by magnitude and may be as large as the difference of two
// 32-bit coordinates; an empty picture or target gives an empty rectangle.
RECT FitPicture(const RECT& target, long long w, long long h, bool keepAspect);
