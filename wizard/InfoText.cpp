/*
 * Prepares panel text in two steps, doubling before cutting, so the limit counts the doubled
 * characters: "A&B" takes four of them.
 */
#include "wizard/InfoText.h"

#include "framework/Text.h"

std::string DoubleAmpersands(const std::string& text) {
    std::string doubled;
    for (char c : text) {
        doubled += c;
        if (c == '&') doubled += '&';
    }
    return doubled;
}

std::wstring ToPanelText(const std::string& doubled, size_t limit) {
    std::wstring wide = AfxWide(doubled);
    if (wide.size() > limit) wide.resize(limit);
    return wide;
}
