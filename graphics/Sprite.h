#pragma once

#include "graphics/DIB.h"

// A bitmap placed in another one at (x, y), with a depth for ordering and a
// palette index that is never drawn.
class CSprite : public CDIB {
public:
    CSprite() = default;

    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    // Takes the transparent index from the loaded picture.
    BOOL Load(UINT id) override;
    // The sprite's place: (x, y, x + width, y + height).
    void GetRect(RECT& rect) const override;

    virtual int GetX() const { return m_x; }
    virtual int GetY() const { return m_y; }
    virtual int GetZ() const { return m_z; }
    // Copies the sprite, or its part inside the clip rectangle, to its place
    // in the target, leaving the target's pixels under the transparent index.
    virtual BOOL Render(CDIB* target, const RECT* clip) const;
    virtual void SetPosition(int x, int y);

    // The transparent index becomes the top-left pixel's.
    void TakeTransparentIndex();
    BYTE GetTransparentIndex() const { return m_transparentIndex; }

    static const CRuntimeClass runtimeClass;

protected:
    BYTE m_transparentIndex = 0;

private:
    int m_x = 0;
    int m_y = 0;
    int m_z = 50;
};
