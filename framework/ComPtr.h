#pragma once

#include <windows.h>
#include <ole2.h>
#include <utility>

// Owns one reference to a COM object. Taking a pointer adopts the
// reference the caller holds; a second reference is only ever taken by
// asking for one (CopyOf, Copy).
template <class T>
class CComPtr {
public:
    CComPtr() = default;
    explicit CComPtr(T* object) noexcept : m_object(object) {}
    ~CComPtr() { Reset(); }
    CComPtr(const CComPtr&) = delete;
    CComPtr& operator=(const CComPtr&) = delete;
    CComPtr(CComPtr&& other) noexcept : m_object(other.Detach()) {}
    template <class U>
    CComPtr(CComPtr<U>&& other) noexcept : m_object(other.Detach()) {}
    CComPtr& operator=(CComPtr&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }

    // A reference of its own to an object the caller keeps.
    static CComPtr CopyOf(T* object) noexcept {
        if (object) object->AddRef();
        return CComPtr(object);
    }
    CComPtr Copy() const noexcept { return CopyOf(m_object); }

    T* Get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    void Reset(T* object = nullptr) noexcept {
        T* old = std::exchange(m_object, object);
        if (old) old->Release();
    }
    T* Detach() noexcept { return std::exchange(m_object, nullptr); }
    // A slot for a function that hands out a reference.
    T** Out() noexcept {
        Reset();
        return &m_object;
    }
    void** OutVoid() noexcept { return reinterpret_cast<void**>(Out()); }

    // Another interface of the same object; empty when it has none.
    template <class U>
    CComPtr<U> As(REFIID iid) const noexcept {
        CComPtr<U> other;
        if (m_object) m_object->QueryInterface(iid, other.OutVoid());
        return other;
    }

private:
    T* m_object = nullptr;
};
