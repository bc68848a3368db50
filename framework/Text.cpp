/*
 * Converts in two passes: the first call measures, the second fills a string of exactly that size.
 * Lengths are passed explicitly, so embedded zeros survive and no terminator is added to the
 * count.
 */
#include "framework/Text.h"

std::wstring AfxWide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], n);
    return wide;
}

std::string AfxNarrow(const wchar_t* text, int length) {
    if (!text || length <= 0) return std::string();
    const int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, &narrow[0], n, nullptr, nullptr);
    return narrow;
}
