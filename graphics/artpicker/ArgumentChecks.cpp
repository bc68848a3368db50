/*
 * Tests caller-supplied sizes and pointers by asking the system about the pages behind them. Both
 * pointer checks walk from region to region, since a range may span several with different
 * protection. The answer holds only for the moment of the call.
 */
#include "graphics/artpicker/ArgumentChecks.h"

#include <windows.h>
#include <cstdint>
#include <cstring>

namespace {

constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
constexpr DWORD kReadable = kWritable | PAGE_READONLY | PAGE_EXECUTE_READ;

// The committed region holding the address when its pages allow one of
// these protections (and are no guard pages); false otherwise.
bool RegionOf(const void* address, DWORD wanted, MEMORY_BASIC_INFORMATION& region) {
    if (VirtualQuery(address, &region, sizeof region) != sizeof region) return false;
    return region.State == MEM_COMMIT && (region.Protect & wanted) != 0 && (region.Protect & PAGE_GUARD) == 0;
}

uintptr_t RegionEnd(const MEMORY_BASIC_INFORMATION& region) {
    return reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
}

}  // namespace

// 65536 fails, its low 16 bits being 0; 65538 passes with 2.
bool IsUsableSize(int size) { return size > 1 && (static_cast<unsigned>(size) & 0xFFFF) > 1; }

bool IsWritableRange(void* address, size_t size) {
    if (!address) return false;
    const uintptr_t start = reinterpret_cast<uintptr_t>(address);
    // Keeps start + size from wrapping around, which would end the loop at once.
    if (size > UINTPTR_MAX - start) return false;
    const uintptr_t end = start + size;
    MEMORY_BASIC_INFORMATION region{};
    for (uintptr_t at = start; at < end; at = RegionEnd(region)) {
        if (!RegionOf(reinterpret_cast<const void*>(at), kWritable, region)) return false;
    }
    return true;
}

bool IsReadableString(const char* text) {
    if (!text) return false;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = text;; at = reinterpret_cast<const char*>(RegionEnd(region))) {
        if (!RegionOf(at, kReadable, region)) return false;
        // Searches no further than this region's end; the next one is queried before it is read.
        const size_t left = RegionEnd(region) - reinterpret_cast<uintptr_t>(at);
        if (std::memchr(at, '\0', left)) return true;
    }
}
