#pragma once

#include "graphics/Sprite.h"

// The wizard's side picture: a sprite whose transparency can be switched
// off. It reports the run-time class of CSprite.
class CDialogSprite : public CSprite {
public:
    CDialogSprite() = default;

    using CSprite::Create;
    // Also takes the transparent index from the new picture.
    BOOL Create(const BITMAPINFO* info, void* pixels) override;
    // Copies every pixel while transparency is off.
    BOOL CopyBits(CDIB* target, int x, int y, int width, int height, int srcX, int srcY,
                  DWORD transparent) const override;

    // This sprite becomes a copy of the source's rectangle (all of it when
    // there is none), with the source's transparent index.
    virtual BOOL CopySprite(const CSprite* source, const RECT* rect);

    void SetTransparent(int transparent) { m_transparent = transparent; }

private:
    int m_transparent = 1;
};
