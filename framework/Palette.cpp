/*
 * Creates a GDI palette and hands it to the owning member.
 */
#include "framework/Palette.h"

const CRuntimeClass CPalette::runtimeClass{"CPalette", nullptr};

BOOL CPalette::CreatePalette(const LOGPALETTE* logPalette) {
    m_palette.Reset(::CreatePalette(logPalette));
    return m_palette ? TRUE : FALSE;
}
