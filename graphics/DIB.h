#pragma once

#include <windows.h>
#include "framework/Handle.h"
#include "framework/Object.h"

// A Windows device-independent bitmap in memory: a header with room for a
// full 256-entry colour table, and pixel rows stored bottom-up, each padded
// to 4 bytes. The pixels are the bitmap's own or borrowed from a resource
// or a caller. Any depth loads and draws; the pixel operations (addressing,
// copying, cutting) work on 8-bit uncompressed bitmaps only.
class CDIB : public CObject {
public:
    // A 16 x 16 grey bitmap.
    CDIB();
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;

    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    ~CDIB() override = default;

    // A copy of that part of an 8-bit source, the parts outside it left 0.
    virtual BOOL Create(const CDIB* source, const RECT& rect);
    // Borrows the pixels, which must outlive the bitmap. An OS/2 core header
    // is taken over as the equivalent Windows header.
    virtual BOOL Create(const BITMAPINFO* info, void* pixels);
    // A grey ramp colour table, all pixels 0. On failure the bitmap is empty.
    virtual BOOL Create(int width, int height);
    // A bitmap file held as a "DIB" resource of the resource module; the
    // resource's memory keeps the pixels. Fails for a file that holds less
    // than its headers declare, and for a compressed picture of more than
    // 16 M pixels.
    virtual BOOL Load(UINT id);
    // Stretches the part (srcX, srcY, srcWidth, srcHeight) of the bitmap,
    // y from the top, onto the destination rectangle.
    virtual BOOL Draw(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                      int srcHeight) const;
    // The whole bitmap, unscaled; the number of rows drawn.
    virtual int Draw(HDC dc, int x, int y) const;
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual void GetRect(RECT& rect) const;
    // Copies the rectangle (srcX, srcY, width, height) of this bitmap to
    // (x, y) of the target, skipping the source pixels equal to the low byte
    // of transparent unless it is kCopyAll. Both rectangles must lie wholly
    // inside their bitmaps, or nothing is copied; within one bitmap they may
    // overlap.
    virtual BOOL CopyBits(CDIB* target, int x, int y, int width, int height, int srcX, int srcY,
                          DWORD transparent) const;

    // Null outside the bitmap or for a bitmap that is not 8-bit.
    BYTE* GetPixelAddress(int x, int y) const;
    // The header and the 256 colour entries; null when the bitmap is empty.
    BITMAPINFO* GetInfo() const { return static_cast<BITMAPINFO*>(m_info.Get()); }

    // The number of colour-table entries a Windows or OS/2 core header declares.
    static DWORD ColorCount(const BITMAPINFOHEADER* header);

    static constexpr DWORD kCopyAll = 0xFFFFFFFF;
    static constexpr SIZE_T kInfoSize = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    static const CRuntimeClass runtimeClass;

private:
    CDIB(CGlobalMemory info, CGlobalMemory pixels);
    void Swap(CDIB& other);
    void Clear();
    bool Is8Bit() const;

    CGlobalMemory m_info;
    BYTE* m_pixels = nullptr;
    // Empty when the pixels are borrowed.
    CGlobalMemory m_ownedPixels;
};
