#pragma once

#include <windows.h>
#include <utility>

// Owns a fixed, zero-filled block of global memory; frees it on destruction.
class CGlobalMemory {
public:
    CGlobalMemory() = default;
    explicit CGlobalMemory(SIZE_T bytes) : m_handle(GlobalAlloc(GPTR, bytes)) {}
    ~CGlobalMemory() { Free(); }
    CGlobalMemory(const CGlobalMemory&) = delete;
    CGlobalMemory& operator=(const CGlobalMemory&) = delete;
    CGlobalMemory(CGlobalMemory&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    CGlobalMemory& operator=(CGlobalMemory&& other) noexcept {
        if (this != &other) {
            Free();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }

    // A fixed block's handle is its address.
    void* Data() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    void Free() {
        if (m_handle) GlobalFree(m_handle);
        m_handle = nullptr;
    }

private:
    HGLOBAL m_handle = nullptr;
};
