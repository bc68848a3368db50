#pragma once

#include <windows.h>
#include <string>

// Conversions between the ANSI code page and wide text.
std::wstring AfxWide(const std::string& text);
std::string AfxNarrow(const wchar_t* text, int length);
inline std::string AfxNarrow(const std::wstring& text) {
    return AfxNarrow(text.data(), static_cast<int>(text.size()));
}
