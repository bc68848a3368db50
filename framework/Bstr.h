#pragma once

#include <windows.h>
#include <ole2.h>
#include <string>
#include <utility>

// Owns one automation string.
class CBstr {
public:
    CBstr() = default;
    // Adopts a string the caller was handed.
    explicit CBstr(BSTR text) noexcept : m_text(text) {}
    // A copy of the text; COleException when no memory is left.
    explicit CBstr(const std::string& text);
    explicit CBstr(const std::wstring& text);
    ~CBstr() { Reset(); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    CBstr(CBstr&& other) noexcept : m_text(other.Detach()) {}
    CBstr& operator=(CBstr&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }

    BSTR Get() const noexcept { return m_text; }
    BSTR Detach() noexcept { return std::exchange(m_text, nullptr); }
    void Reset(BSTR text = nullptr) noexcept { SysFreeString(std::exchange(m_text, text)); }
    BSTR* Out() noexcept {
        Reset();
        return &m_text;
    }
    UINT Length() const noexcept { return SysStringLen(m_text); }
    // The text in the ANSI code page; empty for a null string.
    std::string Narrow() const;

private:
    BSTR m_text = nullptr;
};

// An automation string, not owned, in the ANSI code page; empty for null.
std::string AfxFromBstr(BSTR text);
// A new automation string for a VARIANT or an out-parameter to own;
// COleException when no memory is left.
BSTR AfxAllocBstr(const std::string& text);
