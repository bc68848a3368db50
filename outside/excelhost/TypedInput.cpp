/*
 * Decides whether a text counts as a number in the user's locale. It collects the digits without
 * separators, converts them, and accepts the result only if printing it gives the same digits
 * again.
 */
#include "outside/excelhost/TypedInput.h"

#include <windows.h>
#include <cstdio>
#include <cstdlib>

namespace {

std::string LocaleText(LCTYPE type, const char* fallback) {
    char text[16] = {};
    // The returned length includes the closing null, so 1 means an empty separator and 0 a
    // failure; both take the fallback.
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) > 1 ? std::string(text) : fallback;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool At(const std::string& text, size_t i, const std::string& part) {
    return !part.empty() && text.compare(i, part.size(), part) == 0;
}

}  // namespace

bool TypedNumber(const std::string& text, double& value) {
    const std::string decimal = LocaleText(LOCALE_SDECIMAL, ".");
    const std::string thousands = LocaleText(LOCALE_STHOUSAND, ",");
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::string integer;
    size_t group = 0;
    bool grouped = false;
    // With a comma as thousands separator, "1,234,567" passes, while "1234,567" stops at the comma
    // because four digits precede it.
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            integer += text[i++];
            ++group;
        } else if (At(text, i, thousands) && group > 0 && (grouped ? group == 3 : group <= 3)) {
            i += thousands.size();
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (integer.empty() || (grouped && group != 3)) return false;
    std::string fraction;
    if (At(text, i, decimal)) {
        for (i += decimal.size(); i < text.size() && IsDigit(text[i]); ++i) fraction += text[i];
        if (fraction.empty()) return false;
    }
    if (i != text.size()) return false;
    const std::string digits = (negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
    value = std::strtod(digits.c_str(), nullptr);
    // Leading zeros, or more digits than a number holds, do not come back.
    char back[400];
    // Printed with as many decimals as were typed, so "1.50" comes back whole, but "007" comes
    // back as "7" and is refused.
    std::snprintf(back, sizeof back, "%.*f", static_cast<int>(fraction.size()), value);
    return digits == back;
}
