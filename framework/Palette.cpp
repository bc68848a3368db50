#include "framework/Palette.h"

const CRuntimeClass CPalette::runtimeClass{"CPalette", nullptr};

BOOL CPalette::CreatePalette(const LOGPALETTE* logPalette) {
    Reset(::CreatePalette(logPalette));
    return CGdiObject::Get() != nullptr;
}
