/*
 * Converts twips to whole pixels at the screen's resolution, taking 96 per inch for a direction
 * whose reading is missing or not positive.
 */
#include "news/Twips.h"

#include <windows.h>
#include <cmath>
#include "framework/Handle.h"

CTwips CTwips::OfScreen() {
    const CWindowDC screen = AfxGetDC(nullptr);
    const int x = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
    const int y = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
    return CTwips(x > 0 ? x : 96, y > 0 ? y : 96);
}

int CTwips::ToPixelsX(double twips) const { return static_cast<int>(std::lround(twips * m_x / 1440.0)); }

// At 96 per inch, 375 twips are 25 pixels.
int CTwips::ToPixelsY(double twips) const { return static_cast<int>(std::lround(twips * m_y / 1440.0)); }
