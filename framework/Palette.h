#pragma once

#include <windows.h>
#include "framework/GdiObject.h"

// A logical palette.
class CPalette : public CGdiObject {
public:
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    // Replaces the palette held before; nonzero on success.
    BOOL CreatePalette(const LOGPALETTE* logPalette);

    HPALETTE Get() const { return static_cast<HPALETTE>(CGdiObject::Get()); }

    static const CRuntimeClass runtimeClass;
};
