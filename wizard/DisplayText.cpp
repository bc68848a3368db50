/*
 * Doubles each ampersand first, then widens and cuts the text, so the limit counts the doubled
 * characters too.
 */
#include "wizard/DisplayText.h"

#include "framework/Text.h"

std::wstring ToDisplayText(const std::string& text) {
    std::string doubled;
    for (char c : text) {
        doubled += c;
        if (c == '&') doubled += '&';
    }
    std::wstring wide = AfxWide(doubled);
    if (wide.size() > 255) wide.resize(255);  // longer: keep what fits
    return wide;
}
