#pragma once

#include <windows.h>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Owns one Win32 handle and closes it with its kind's function on every
// way out. A kind's traits name the handle type, the value meaning "none"
// and the close call; traits may carry what the close call needs besides
// the handle (the window a DC came from, the DC an object was selected into).
template <class Traits>
class CHandle : private Traits {
public:
    using Type = typename Traits::Type;

    CHandle() noexcept : m_handle(Traits::None()) {}
    explicit CHandle(Type handle, Traits traits = Traits()) noexcept : Traits(std::move(traits)), m_handle(handle) {}
    ~CHandle() { Close(); }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept : Traits(std::move(other.AsTraits())), m_handle(other.Detach()) {}
    CHandle& operator=(CHandle&& other) noexcept {
        if (this != &other) {
            Close();
            AsTraits() = std::move(other.AsTraits());
            m_handle = other.Detach();
        }
        return *this;
    }

    Type Get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != Traits::None(); }
    // What the kind keeps beside the handle (a paint's PAINTSTRUCT).
    const Traits& Info() const noexcept { return *this; }

    // Closes the handle held and takes this one over.
    void Reset(Type handle = Traits::None()) noexcept {
        Close();
        m_handle = handle;
    }
    // Gives the handle up without closing it.
    Type Detach() noexcept { return std::exchange(m_handle, Traits::None()); }
    // A slot for a function that hands out a new handle.
    Type* Out() noexcept {
        Reset();
        return &m_handle;
    }

private:
    Traits& AsTraits() noexcept { return *this; }
    void Close() noexcept {
        if (m_handle != Traits::None()) Traits::Free(m_handle);
        m_handle = Traits::None();
    }
    Type m_handle;
};

namespace handle_kind {

// The close calls as functions of our own: a system import's address is
// no constant a template can take.
inline void CloseKey(HKEY key) noexcept { RegCloseKey(key); }
inline void CloseKernel(HANDLE handle) noexcept { CloseHandle(handle); }
inline void CloseFind(HANDLE find) noexcept { FindClose(find); }
inline void CloseModule(HMODULE module) noexcept { FreeLibrary(module); }
inline void CloseGdi(HGDIOBJ object) noexcept { DeleteObject(object); }
inline void CloseGlobal(HGLOBAL memory) noexcept { GlobalFree(memory); }
inline void CloseCreatedDC(HDC dc) noexcept { DeleteDC(dc); }
inline void CloseWindowHandle(HWND window) noexcept { DestroyWindow(window); }
inline void CloseMetafile(HMETAFILE metafile) noexcept { DeleteMetaFile(metafile); }

template <class T, void (*CloseFn)(T) noexcept>
struct NullIsNone {
    using Type = T;
    static Type None() noexcept { return nullptr; }
    static void Free(Type handle) noexcept { CloseFn(handle); }
};

template <void (*CloseFn)(HANDLE) noexcept>
struct InvalidIsNone {
    using Type = HANDLE;
    static Type None() noexcept { return INVALID_HANDLE_VALUE; }
    static void Free(Type handle) noexcept { CloseFn(handle); }
};

// A DC from GetDC goes back to its window.
struct WindowDC {
    using Type = HDC;
    HWND window = nullptr;
    static Type None() noexcept { return nullptr; }
    void Free(Type dc) const noexcept { ReleaseDC(window, dc); }
};

// A DC from BeginPaint ends the paint.
struct PaintDC {
    using Type = HDC;
    HWND window = nullptr;
    PAINTSTRUCT paint{};
    static Type None() noexcept { return nullptr; }
    void Free(Type) const noexcept { EndPaint(window, &paint); }
};

// What a selection replaced, put back into its DC.
inline void PutBackObject(HDC dc, HGDIOBJ previous) noexcept { SelectObject(dc, previous); }
inline void PutBackPalette(HDC dc, HPALETTE previous) noexcept { SelectPalette(dc, previous, FALSE); }

template <class T, void (*PutBack)(HDC, T) noexcept>
struct Selection {
    using Type = T;
    HDC dc = nullptr;
    static Type None() noexcept { return nullptr; }
    void Free(Type previous) const noexcept { PutBack(dc, previous); }
};

}  // namespace handle_kind

using CRegKey = CHandle<handle_kind::NullIsNone<HKEY, handle_kind::CloseKey>>;
// Processes, threads, events, mutexes: "none" is null.
using CKernelHandle = CHandle<handle_kind::NullIsNone<HANDLE, handle_kind::CloseKernel>>;
// Files and snapshots: "none" is INVALID_HANDLE_VALUE.
using CFileHandle = CHandle<handle_kind::InvalidIsNone<handle_kind::CloseKernel>>;
using CFindHandle = CHandle<handle_kind::InvalidIsNone<handle_kind::CloseFind>>;
using CModule = CHandle<handle_kind::NullIsNone<HMODULE, handle_kind::CloseModule>>;
// Pens, brushes, bitmaps, palettes; deleted once no DC has them selected.
using CGdiObject = CHandle<handle_kind::NullIsNone<HGDIOBJ, handle_kind::CloseGdi>>;
using CGlobalMemory = CHandle<handle_kind::NullIsNone<HGLOBAL, handle_kind::CloseGlobal>>;
// An old-style (16-bit record) metafile.
using CMetafile = CHandle<handle_kind::NullIsNone<HMETAFILE, handle_kind::CloseMetafile>>;
// A window the owner created itself, destroyed with it.
using CWindowHandle = CHandle<handle_kind::NullIsNone<HWND, handle_kind::CloseWindowHandle>>;
using CCreatedDC = CHandle<handle_kind::NullIsNone<HDC, handle_kind::CloseCreatedDC>>;
using CWindowDC = CHandle<handle_kind::WindowDC>;
using CPaintDC = CHandle<handle_kind::PaintDC>;
using CSelection = CHandle<handle_kind::Selection<HGDIOBJ, handle_kind::PutBackObject>>;
using CPaletteSelection = CHandle<handle_kind::Selection<HPALETTE, handle_kind::PutBackPalette>>;

// Empty owners when the call fails; GetLastError (or the registry's
// result) tells why.
inline CRegKey AfxRegOpenKey(HKEY root, const std::string& path, REGSAM access) {
    CRegKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, access, key.Out()) != ERROR_SUCCESS) key.Detach();
    return key;
}
inline CRegKey AfxRegCreateKey(HKEY root, const std::string& path, REGSAM access) {
    CRegKey key;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, access, nullptr, key.Out(), nullptr) != ERROR_SUCCESS)
        key.Detach();
    return key;
}
inline CModule AfxLoadModule(const std::string& path) { return CModule(LoadLibraryA(path.c_str())); }
// A fixed, zero-filled block: its handle is its address.
inline CGlobalMemory AfxAllocFixed(SIZE_T bytes) { return CGlobalMemory(GlobalAlloc(GPTR, bytes)); }
inline CWindowDC AfxGetDC(HWND window) { return CWindowDC(GetDC(window), {window}); }
inline CPaintDC AfxBeginPaint(HWND window) {
    handle_kind::PaintDC info{window};
    const HDC dc = BeginPaint(window, &info.paint);
    return CPaintDC(dc, info);
}
inline CSelection AfxSelect(HDC dc, HGDIOBJ object) { return CSelection(SelectObject(dc, object), {dc}); }
inline CPaletteSelection AfxSelectPalette(HDC dc, HPALETTE palette) {
    return CPaletteSelection(SelectPalette(dc, palette, FALSE), {dc});
}

// An export's address as the caller's function type, or null.
template <typename Fn>
Fn AfxGetProc(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// A text value into the caller's buffer, always terminated. False when the
// value is missing, not text, or larger than the buffer.
inline bool AfxRegQueryString(HKEY key, const std::string& name, char* buffer, DWORD size) {
    if (!key || size == 0) return false;
    DWORD type = 0, bytes = size;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        buffer[0] = '\0';
        return false;
    }
    if (bytes >= size) bytes = size - 1;
    buffer[bytes] = '\0';
    return true;
}

// A text value asked for its size first, then read: false when it is
// missing, not text, empty, larger than maxBytes or has no terminator; the
// text ends at its first terminator.
inline bool AfxRegQueryText(HKEY key, const char* name, DWORD maxBytes, std::string& text) {
    DWORD type = 0, bytes = 0;
    if (!key || RegQueryValueExA(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return false;
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || bytes < 2 || bytes > maxBytes) return false;
    std::vector<char> buffer(bytes);
    DWORD read = bytes;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &read) != ERROR_SUCCESS ||
        read != bytes)
        return false;
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    if (end == buffer.end() || end == buffer.begin()) return false;
    text.assign(buffer.begin(), end);
    return true;
}
