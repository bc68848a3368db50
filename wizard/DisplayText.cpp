#include "wizard/DisplayText.h"

#include <windows.h>

std::wstring ToDisplayText(const std::string& text) {
    std::string doubled;
    for (char c : text) {
        doubled += c;
        if (c == '&') doubled += '&';
    }
    wchar_t buffer[256] = {};
    int n = MultiByteToWideChar(CP_ACP, 0, doubled.c_str(), static_cast<int>(doubled.size()), buffer, 255);
    if (n == 0 && !doubled.empty()) {
        // Longer than 255: keep what fits.
        std::wstring whole(doubled.size(), L'\0');
        n = MultiByteToWideChar(CP_ACP, 0, doubled.c_str(), static_cast<int>(doubled.size()), &whole[0],
                                static_cast<int>(whole.size()));
        whole.resize(n < 255 ? n : 255);
        return whole;
    }
    return std::wstring(buffer, n);
}
