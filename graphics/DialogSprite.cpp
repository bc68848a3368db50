/*
 * Adapts a sprite so that its transparency can be switched without touching the pixels: CopyBits
 * consults m_transparent on each call and passes kCopyAll while it is off. CopySprite builds on
 * the inherited Create and sets the transparent index only once that has succeeded.
 */
#include "graphics/DialogSprite.h"

BOOL CDialogSprite::Create(const BITMAPINFO* info, void* pixels) {
    if (!CSprite::Create(info, pixels)) return FALSE;
    TakeTransparentIndex();
    return TRUE;
}

BOOL CDialogSprite::CopyBits(CDIB* target, int x, int y, int width, int height, int srcX, int srcY,
                             DWORD transparent) const {
    return CSprite::CopyBits(target, x, y, width, height, srcX, srcY, m_transparent ? transparent : kCopyAll);
}

BOOL CDialogSprite::CopySprite(const CSprite* source, const RECT* rect) {
    if (!source) return FALSE;
    RECT whole;
    SetRect(&whole, 0, 0, source->GetWidth(), source->GetHeight());
    // Read first: the source may be this sprite.
    const BYTE transparentIndex = source->GetTransparentIndex();
    if (!Create(source, rect ? *rect : whole)) return FALSE;
    m_transparentIndex = transparentIndex;
    return TRUE;
}
