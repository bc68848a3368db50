#pragma once

#include <windows.h>
#include <cstddef>
#include <cstring>

// A copy of some bytes at the very end of readable memory: the next byte is
// on a page that may not be touched, so a read past the end crashes the
// test instead of passing unseen.
class CGuardedBytes {
public:
    CGuardedBytes(const void* data, size_t size) : m_size(size) {
        const size_t page = 4096;
        const size_t pages = (size + page - 1) / page + 1;
        m_base = static_cast<BYTE*>(VirtualAlloc(nullptr, pages * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        if (!m_base) return;
        DWORD old = 0;
        if (!VirtualProtect(m_base + (pages - 1) * page, page, PAGE_NOACCESS, &old)) return;
        m_data = m_base + (pages - 1) * page - size;
        if (size) std::memcpy(m_data, data, size);
    }
    ~CGuardedBytes() {
        if (m_base) VirtualFree(m_base, 0, MEM_RELEASE);
    }
    CGuardedBytes(const CGuardedBytes&) = delete;
    CGuardedBytes& operator=(const CGuardedBytes&) = delete;

    // Null when the pages could not be had.
    BYTE* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    BYTE* m_base = nullptr;
    BYTE* m_data = nullptr;
    size_t m_size;
};
