#pragma once

#include <windows.h>
#include "framework/Handle.h"
#include "framework/Object.h"

// A logical palette.
class CPalette : public CObject {
public:
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    // Replaces the palette held before; nonzero on success.
    BOOL CreatePalette(const LOGPALETTE* logPalette);

    HPALETTE Get() const { return static_cast<HPALETTE>(m_palette.Get()); }
    explicit operator bool() const { return static_cast<bool>(m_palette); }

    static const CRuntimeClass runtimeClass;

private:
    CGdiObject m_palette;
};
