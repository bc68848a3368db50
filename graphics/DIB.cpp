#include "graphics/DIB.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include "framework/Resources.h"

const CRuntimeClass CDIB::runtimeClass{"CDIB", &CRuntimeClass::Construct<CDIB>};

static_assert(CDIB::kInfoSize == 1064, "header and 256 colour entries");

namespace {

constexpr DWORD kCoreHeaderSize = sizeof(BITMAPCOREHEADER);
constexpr DWORD kFileHeaderSize = sizeof(BITMAPFILEHEADER);
constexpr DWORD kMaxColors = 256;
// A compressed picture's size is not bounded by its bytes, and drawing
// decodes it whole: a lying height made the decoder's size wrap and its
// heap break. 16 M pixels is far beyond any picture the wizard shows.
constexpr uint64_t kMaxCompressedPixels = 16 * 1024 * 1024;

// Bytes in one stored row: a multiple of 4.
uint64_t RowLength(int width, int bitCount) {
    // Rounds the bits up to whole 32-bit units: width 5 at 8 bits gives (40 + 31) / 32 = 2 units,
    // so 8 bytes. The 64-bit product keeps a large width from overflowing.
    return (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
}

// Copies the value out instead of casting the pointer, because a header inside a bitmap file
// starts at offset 14 and is not aligned for a DWORD.
template <typename T>
T ReadAt(const void* data, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const BYTE*>(data) + offset, sizeof(T));
    return value;
}

DWORD StoredColors(const BITMAPINFOHEADER& header) { return std::min(CDIB::ColorCount(&header), kMaxColors); }

// A header of either kind, as the Windows header kept in the info block,
// and the entries the block takes after it.
struct HeaderView {
    BITMAPINFOHEADER header;
    const BYTE* entries;
    DWORD entryCount;
    size_t entrySize;
};

bool ReadHeader(const void* data, HeaderView& view) {
    const DWORD size = ReadAt<DWORD>(data, 0);
    BITMAPINFOHEADER& header = view.header;
    if (size == kCoreHeaderSize) {
        const BITMAPCOREHEADER core = ReadAt<BITMAPCOREHEADER>(data, 0);
        header = BITMAPINFOHEADER{};
        header.biWidth = core.bcWidth;
        header.biHeight = core.bcHeight;
        header.biPlanes = core.bcPlanes;
        header.biBitCount = core.bcBitCount;
        view.entrySize = sizeof(RGBTRIPLE);
    } else if (size >= sizeof(BITMAPINFOHEADER)) {
        header = ReadAt<BITMAPINFOHEADER>(data, 0);
        view.entrySize = sizeof(RGBQUAD);
    } else {
        return false;
    }
    // The colour table follows the header, whatever its size; the info
    // block keeps only the 40-byte part, with the colours right behind it.
    header.biSize = sizeof(BITMAPINFOHEADER);
    view.entries = static_cast<const BYTE*>(data) + size;
    view.entryCount = StoredColors(header);
    if (size != kCoreHeaderSize && header.biCompression == BI_BITFIELDS) {
        // The three colour masks: behind a 40-byte header, inside a longer
        // one at the same place. Drawing reads them where the colours
        // would be; the optional colour table of so deep a picture is
        // dropped.
        view.entries = static_cast<const BYTE*>(data) + sizeof(BITMAPINFOHEADER);
        view.entryCount = 3;
        header.biClrUsed = 0;
    }
    return header.biWidth > 0 && header.biHeight > 0;
}

// Whether the bitmap file in a resource of size bytes holds all that its
// headers promise.
bool FitsInResource(const BYTE* data, DWORD size) {
    if (size < kFileHeaderSize + sizeof(DWORD)) return false;
    const DWORD headerSize = ReadAt<DWORD>(data, kFileHeaderSize);
    HeaderView view;
    if (headerSize > size - kFileHeaderSize || !ReadHeader(data + kFileHeaderSize, view)) return false;
    const uint64_t entriesEnd = (view.entries - data) + uint64_t{view.entryCount} * view.entrySize;
    const uint64_t tableEnd = std::max<uint64_t>(entriesEnd, uint64_t{kFileHeaderSize} + headerSize);
    const DWORD pixelOffset = ReadAt<DWORD>(data, offsetof(BITMAPFILEHEADER, bfOffBits));
    const BITMAPINFOHEADER& header = view.header;
    // Bit fields only say how a pixel's bits map to colours: the rows are
    // stored whole, as without compression, whatever biSizeImage says.
    const bool wholeRows = header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS;
    // A row longer than the resource fails before its product with the
    // height could wrap.
    const uint64_t row = RowLength(header.biWidth, header.biBitCount);
    const uint64_t pixelBytes = !wholeRows ? header.biSizeImage : row > size ? UINT64_MAX : row * header.biHeight;
    if (!wholeRows && uint64_t{static_cast<DWORD>(header.biWidth)} * static_cast<DWORD>(header.biHeight) >
                         kMaxCompressedPixels)
        return false;
    return tableEnd <= size && pixelOffset <= size && pixelBytes <= size - pixelOffset;
}

// The zero-filled pixel block of an 8-bit bitmap, or an empty one when it
// cannot be had.
CGlobalMemory PixelBlock(int64_t width, int64_t height) {
    // The sizes come in as 64-bit because the distance between two RECT edges can exceed an int.
    // Empty and inverted rectangles end here too.
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) return CGlobalMemory();
    const uint64_t bytes = RowLength(static_cast<int>(width), 8) * height;
    if (bytes > SIZE_MAX) return CGlobalMemory();
    return AfxAllocFixed(static_cast<SIZE_T>(bytes));
}

bool Inside(int x, int y, int width, int height, int areaWidth, int areaHeight) {
    // Subtracts x from the area instead of adding it to width, since that sum could overflow; x is
    // known not to be negative by then.
    return x >= 0 && y >= 0 && width > 0 && height > 0 && width <= areaWidth - x && height <= areaHeight - y;
}

}  // namespace

// Inside a constructor the virtual call resolves to CDIB's own Create, even when a derived class
// overrides it.
CDIB::CDIB() { Create(16, 16); }

// Relies on m_pixels being declared before m_ownedPixels: the address is read before the block is
// moved away.
CDIB::CDIB(CGlobalMemory info, CGlobalMemory pixels)
    : m_info(std::move(info)), m_pixels(static_cast<BYTE*>(pixels.Get())), m_ownedPixels(std::move(pixels)) {}

BOOL CDIB::Create(const CDIB* source, const RECT& rect) {
    if (!source || !source->Is8Bit()) return FALSE;
    const int64_t width = int64_t{rect.right} - rect.left;
    const int64_t height = int64_t{rect.bottom} - rect.top;
    CGlobalMemory info = AfxAllocFixed(kInfoSize);
    CGlobalMemory pixels = PixelBlock(width, height);
    if (!info || !pixels) return FALSE;
    std::memcpy(info.Get(), source->m_info.Get(), kInfoSize);
    BITMAPINFOHEADER& header = static_cast<BITMAPINFO*>(info.Get())->bmiHeader;
    header.biWidth = static_cast<LONG>(width);
    header.biHeight = static_cast<LONG>(height);
    header.biSizeImage = 0;
    // Built aside and swapped in, so that the source may be this bitmap.
    CDIB copy(std::move(info), std::move(pixels));
    source->CopyBits(&copy, 0, 0, copy.GetWidth(), copy.GetHeight(), rect.left, rect.top, kCopyAll);
    // This bitmap is untouched until here, so a failed allocation leaves the old picture in place.
    Swap(copy);
    return TRUE;
}

BOOL CDIB::Create(const BITMAPINFO* info, void* pixels) {
    HeaderView view;
    if (!info || !pixels || !ReadHeader(info, view)) return FALSE;
    CGlobalMemory block = AfxAllocFixed(kInfoSize);
    if (!block) return FALSE;
    BITMAPINFO* target = static_cast<BITMAPINFO*>(block.Get());
    target->bmiHeader = view.header;
    // Deeper pictures may declare any number of colours; the block holds
    // 256, and its header says no more than it holds.
    if (CDIB::ColorCount(&view.header) > kMaxColors) target->bmiHeader.biClrUsed = kMaxColors;
    for (DWORD i = 0; i < view.entryCount; ++i) {
        const BYTE* entry = view.entries + i * view.entrySize;
        // Both kinds of entry start blue, green, red.
        target->bmiColors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
        if (view.entrySize == sizeof(RGBQUAD)) target->bmiColors[i].rgbReserved = entry[3];
    }
    m_info = std::move(block);
    m_ownedPixels.Reset();
    m_pixels = static_cast<BYTE*>(pixels);
    return TRUE;
}

BOOL CDIB::Create(int width, int height) {
    // Drops the old bitmap first, unlike the other two overloads, which keep it when they fail.
    Clear();
    CGlobalMemory info = AfxAllocFixed(kInfoSize);
    CGlobalMemory pixels = PixelBlock(width, height);
    if (!info || !pixels) return FALSE;
    BITMAPINFO* target = static_cast<BITMAPINFO*>(info.Get());
    target->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    target->bmiHeader.biWidth = width;
    target->bmiHeader.biHeight = height;
    target->bmiHeader.biPlanes = 1;
    target->bmiHeader.biBitCount = 8;
    for (int i = 0; i < 256; ++i) {
        const BYTE level = static_cast<BYTE>(i);
        target->bmiColors[i] = RGBQUAD{level, level, level, 0};
    }
    m_info = std::move(info);
    m_pixels = static_cast<BYTE*>(pixels.Get());
    m_ownedPixels = std::move(pixels);
    return TRUE;
}

BOOL CDIB::Load(UINT id) {
    const HMODULE module = AfxGetResourceHandle();
    const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), "DIB");
    if (!resource) return FALSE;
    const DWORD size = SizeofResource(module, resource);
    const HGLOBAL loaded = LoadResource(module, resource);
    BYTE* data = loaded ? static_cast<BYTE*>(LockResource(loaded)) : nullptr;
    if (!data || !FitsInResource(data, size)) return FALSE;
    // The pixels are used in place and may be drawn on.
    DWORD oldProtection;
    if (!VirtualProtect(data, size, PAGE_READWRITE, &oldProtection)) return FALSE;
    const DWORD pixelOffset = ReadAt<DWORD>(data, offsetof(BITMAPFILEHEADER, bfOffBits));
    // The info header directly follows the file header, while bfOffBits counts from the start of
    // the file. Bitmaps loaded from the same resource share these pixels, so drawing on one
    // changes the others.
    return Create(reinterpret_cast<const BITMAPINFO*>(data + kFileHeaderSize), data + pixelOffset);
}

// Takes srcY from the top and converts it for GDI: in a bitmap 100 high, 20 rows from srcY 10
// start at 100 - 20 - 10 = 70 from the bottom.
BOOL CDIB::Draw(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                int srcHeight) const {
    if (!m_info) return FALSE;
    // The source's y counts from the bottom row.
    const int rows = StretchDIBits(dc, x, y, width, height, srcX, GetHeight() - srcHeight - srcY, srcWidth,
                                   srcHeight, m_pixels, GetInfo(), DIB_RGB_COLORS, SRCCOPY);
    return rows > 0;
}

int CDIB::Draw(HDC dc, int x, int y) const {
    if (!m_info) return 0;
    const int rows = StretchDIBits(dc, x, y, GetWidth(), GetHeight(), 0, 0, GetWidth(), GetHeight(), m_pixels,
                                   GetInfo(), DIB_RGB_COLORS, SRCCOPY);
    return rows > 0 ? rows : 0;
}

int CDIB::GetWidth() const { return m_info ? GetInfo()->bmiHeader.biWidth : 0; }

int CDIB::GetHeight() const { return m_info ? GetInfo()->bmiHeader.biHeight : 0; }

void CDIB::GetRect(RECT& rect) const { SetRect(&rect, 0, 0, GetWidth(), GetHeight()); }

BOOL CDIB::CopyBits(CDIB* target, int x, int y, int width, int height, int srcX, int srcY,
                    DWORD transparent) const {
    if (!target || !Is8Bit() || !target->Is8Bit()) return FALSE;
    if (!Inside(srcX, srcY, width, height, GetWidth(), GetHeight())) return FALSE;
    if (!Inside(x, y, width, height, target->GetWidth(), target->GetHeight())) return FALSE;
    // The low byte of kCopyAll is 255, a valid colour index, so the loop tests the whole value
    // first; otherwise copying everything would leave out the pixels of index 255.
    const BYTE skipped = LOBYTE(transparent);
    // Within one bitmap the rectangles may overlap: rows and columns go in
    // the direction that reads each source pixel before it is written over.
    const bool lastRowFirst = y > srcY;
    // Matters when both rectangles share their rows: moving 3 pixels from column 0 to column 1
    // must write columns 3, 2, 1, or the first pixel would be smeared across. The memmove path
    // copes with such overlap itself.
    const bool lastColumnFirst = x > srcX;
    for (int r = 0; r < height; ++r) {
        const int row = lastRowFirst ? height - 1 - r : r;
        const BYTE* from = GetPixelAddress(srcX, srcY + row);
        BYTE* to = target->GetPixelAddress(x, y + row);
        if (transparent == kCopyAll) {
            std::memmove(to, from, width);
            continue;
        }
        for (int c = 0; c < width; ++c) {
            const int i = lastColumnFirst ? width - 1 - c : c;
            if (from[i] != skipped) to[i] = from[i];
        }
    }
    return TRUE;
}

BYTE* CDIB::GetPixelAddress(int x, int y) const {
    const int width = GetWidth();
    const int height = GetHeight();
    if (!Is8Bit() || x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    // The top row is stored last: with width 5 and height 3, rows take 8 bytes and pixel (2, 0)
    // lies at 2 + 2 * 8 = 18.
    return m_pixels + x + static_cast<SIZE_T>(height - y - 1) * static_cast<SIZE_T>(RowLength(width, 8));
}

DWORD CDIB::ColorCount(const BITMAPINFOHEADER* header) {
    const DWORD size = ReadAt<DWORD>(header, 0);
    const WORD bitCount = size == kCoreHeaderSize ? ReadAt<WORD>(header, offsetof(BITMAPCOREHEADER, bcBitCount))
                                                  : ReadAt<WORD>(header, offsetof(BITMAPINFOHEADER, biBitCount));
    const DWORD byDepth = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
    if (size == kCoreHeaderSize) return byDepth;
    const DWORD used = ReadAt<DWORD>(header, offsetof(BITMAPINFOHEADER, biClrUsed));
    if (used == 0) return byDepth;
    // A declared count is capped by what the depth can index, so 300 at 8 bits becomes 256. Depths
    // without a table of their own, such as 24 bits, return the declared count as it is, which is
    // why StoredColors caps it again.
    return byDepth == 0 ? used : std::min(used, byDepth);
}

void CDIB::Swap(CDIB& other) {
    std::swap(m_info, other.m_info);
    std::swap(m_pixels, other.m_pixels);
    std::swap(m_ownedPixels, other.m_ownedPixels);
}

void CDIB::Clear() {
    m_info.Reset();
    m_ownedPixels.Reset();
    m_pixels = nullptr;
}

bool CDIB::Is8Bit() const {
    if (!m_info) return false;
    const BITMAPINFOHEADER& header = GetInfo()->bmiHeader;
    // Run-length encoded 8-bit bitmaps are excluded because their rows have no fixed length to
    // compute addresses from.
    return header.biBitCount == 8 && header.biCompression == BI_RGB;
}
