/*
 * Copies a bitmap's colour table into a logical palette and creates the palette from it.
 */
#include "graphics/DibPalette.h"

#include <algorithm>

BOOL CDibPalette::Create(const CDIB& dib) {
    const BITMAPINFO* info = dib.GetInfo();
    if (!info) return FALSE;
    // The info block holds at most 256 entries, whatever the header says.
    const DWORD count = std::min<DWORD>(CDIB::ColorCount(&info->bmiHeader), 256);
    if (count == 0) return FALSE;
    // Laid out like LOGPALETTE, which declares just one entry, but with room for 256.
    struct {
        WORD palVersion;
        WORD palNumEntries;
        PALETTEENTRY palPalEntry[256];
    } logPalette{0x300, static_cast<WORD>(count), {}};
    for (DWORD i = 0; i < count; ++i) {
        const RGBQUAD& color = info->bmiColors[i];
        // Named fields matter here: RGBQUAD stores blue first, PALETTEENTRY red.
        logPalette.palPalEntry[i] = PALETTEENTRY{color.rgbRed, color.rgbGreen, color.rgbBlue, 0};
    }
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logPalette));
}
