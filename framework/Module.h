/*
 * Ties a library's stay in memory to one object: the path constructor loads it, a move hands it on
 * and the last holder frees it. A failed load leaves the object empty, and Proc then returns null.
 * Function addresses from Proc are valid only while the library stays loaded, so the module has to
 * outlive their use.
 */
#pragma once

#include <windows.h>
#include <string>
#include <utility>

// Owns a module loaded with LoadLibrary; frees it on destruction.
class CModule {
public:
    CModule() = default;
    explicit CModule(const std::string& path) : m_handle(LoadLibraryA(path.c_str())) {}
    ~CModule() { Free(); }
    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;
    CModule(CModule&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    CModule& operator=(CModule&& other) noexcept {
        // Without this test, a move onto itself would free the library and leave the object empty.
        if (this != &other) {
            Free();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }

    HMODULE Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    // The export's address cast to the caller's function type, or null.
    template <typename Fn>
    Fn Proc(const char* name) const {
        return m_handle ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m_handle, name))) : nullptr;
    }

private:
    void Free() {
        if (m_handle) FreeLibrary(m_handle);
        m_handle = nullptr;
    }
    HMODULE m_handle = nullptr;
};
