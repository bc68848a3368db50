#pragma once

#include <windows.h>
#include <utility>
#include "framework/Object.h"

// Owns a GDI object (pen, brush, bitmap, palette ...); deletes it on
// destruction. The object must not be selected into a DC by then.
class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(HGDIOBJ handle) : m_handle(handle) {}
    ~CGdiObject() override { Delete(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.m_handle, nullptr));
        return *this;
    }

    HGDIOBJ Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    // Takes the handle over, deleting the one held before.
    void Reset(HGDIOBJ handle = nullptr) {
        Delete();
        m_handle = handle;
    }

private:
    void Delete() {
        if (m_handle) DeleteObject(m_handle);
        m_handle = nullptr;
    }
    HGDIOBJ m_handle = nullptr;
};
