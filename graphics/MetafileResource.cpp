/*
 * Turns raw metafile bytes, from memory or from a module's resource, into a metafile handle. The
 * resource loader only locates the bytes and passes them on; the byte reader strips an optional
 * leading header, checks the records and builds the handle from a copy. Both clear their outputs
 * first, so a failure leaves no handle and zero extents.
 */
#include "graphics/MetafileResource.h"

#include <cstring>
#include "graphics/MetafileRecords.h"

namespace {

const DWORD kPlaceableKey = 0x9AC6CDD7;
const size_t kPlaceableHeaderBytes = 22;

WORD Word(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }
DWORD Dword(const BYTE* at) { return Word(at) | static_cast<DWORD>(Word(at + 2)) << 16; }
// The cast to SHORT keeps the sign: bytes 9C FF read as 0xFF9C and become -100.
LONG Signed16(const BYTE* at) { return static_cast<SHORT>(Word(at)); }

}  // namespace

PictureStatus MetafileFromBytes(const BYTE* data, size_t size, CMetafile& out, RECT& extents) {
    out.Reset();
    extents = RECT{};
    if (!data) return kPictureNoPicture;
    RECT placeable{};
    if (size >= 4 && Dword(data) == kPlaceableKey) {
        if (size < kPlaceableHeaderBytes) return kPictureNoPicture;
        placeable = RECT{Signed16(data + 6), Signed16(data + 8), Signed16(data + 10), Signed16(data + 12)};
        data += kPlaceableHeaderBytes;
        size -= kPlaceableHeaderBytes;
    }
    // The header's size in words, trusted only as far as the bytes go.
    if (size < kMetaHeaderBytes) return kPictureNoPicture;
    // Doubled in 64 bits so that a huge word count cannot wrap round to a small one. A count of 80
    // words means 160 bytes; surplus data after them is ignored, and fewer than the header's 18
    // bytes fail the record check.
    const unsigned long long bytes = 2ull * Dword(data + 6);
    if (bytes > size || !MetafileWellFormed(data, static_cast<size_t>(bytes))) return kPictureNoPicture;

    CGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(bytes)));
    void* copy = memory ? GlobalLock(memory.Get()) : nullptr;
    if (!copy) return kPictureOutOfMemory;
    std::memcpy(copy, data, static_cast<size_t>(bytes));
    out.Reset(SetMetaFileBitsEx(static_cast<UINT>(bytes), static_cast<const BYTE*>(copy)));
    GlobalUnlock(memory.Get());
    if (!out) return kPictureNoPicture;
    // Set only once the handle exists; without the leading header it stays all zero, which makes
    // the caller measure the records.
    extents = placeable;
    return kPictureOk;
}

PictureStatus LoadMetafileResource(HMODULE module, UINT id, CMetafile& out, RECT& extents) {
    out.Reset();
    extents = RECT{};
    if (!module) return kPictureBadSource;
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), "METAFILE");
    if (!resource) return kPictureResourceNotFound;
    HGLOBAL loaded = LoadResource(module, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return kPictureNoData;
    return MetafileFromBytes(static_cast<const BYTE*>(data), SizeofResource(module, resource), out, extents);
}
