/*
 * Draws a palette bitmap at its own position in another one, skipping the pixels of one index,
 * which Load takes from the top-left pixel.
 */
#include "graphics/Sprite.h"

const CRuntimeClass CSprite::runtimeClass{"CSprite", &CRuntimeClass::Construct<CSprite>};

namespace {
// Added to the index: a transparent colour that can never read as
// CDIB::kCopyAll.
constexpr DWORD kSkipIndex = 0x01000000;
}  // namespace

BOOL CSprite::Load(UINT id) {
    if (!CDIB::Load(id)) return FALSE;
    TakeTransparentIndex();
    return TRUE;
}

void CSprite::GetRect(RECT& rect) const { SetRect(&rect, m_x, m_y, m_x + GetWidth(), m_y + GetHeight()); }

BOOL CSprite::Render(CDIB* target, const RECT* clip) const {
    RECT area;
    GetRect(area);
    if (clip) {
        RECT sprite = area;
        if (!IntersectRect(&area, &sprite, clip)) return FALSE;
    }
    // The source offset follows the clipping: a sprite at x 10 clipped from x 15 is copied from
    // its column 5.
    return CopyBits(target, area.left, area.top, area.right - area.left, area.bottom - area.top, area.left - m_x,
                    area.top - m_y, m_transparentIndex + kSkipIndex);
}

void CSprite::SetPosition(int x, int y) {
    m_x = x;
    m_y = y;
}

// Without a pixel the index stays as it was.
void CSprite::TakeTransparentIndex() {
    if (const BYTE* topLeft = GetPixelAddress(0, 0)) m_transparentIndex = *topLeft;
}
