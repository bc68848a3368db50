/*
 * Turns text into its escaped INI form and back, one byte at a time in a single pass. Text without
 * NUL bytes survives the round trip unchanged.
 */
#include "shared/ProfileEscape.h"

#include <cstring>

namespace {

bool NeedsEscape(unsigned char c) { return c < 0x20 || std::strchr("[\"';=]", c) != nullptr; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string TmEscapeProfileText(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Doubling the backslash lets the reader tell a literal one from the start of a hex
        // escape.
        if (c == '\\') {
            out += "\\\\";
        } else if (NeedsEscape(c)) {
            out += '\\';
            // The high four bits come first: "=" is 0x3D and becomes \3D.
            out += digits[c >> 4];
            out += digits[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string TmUnescapeProfileText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Tested before the hex digits, and both characters are consumed, so the second backslash
        // cannot start another escape.
        if (i + 1 < n && text[i + 1] == '\\') {
            out += '\\';
            ++i;
            continue;
        }
        if (i + 2 >= n) continue;  // too short to be an escape: dropped
        const int hi = HexValue(text[i + 1]);
        const int lo = HexValue(text[i + 2]);
        // Zero stands for no valid escape. In "C:\temp" the t is no hex digit, so the backslash
        // stays and "temp" follows as plain text; \00 is left as it is too.
        const int value = hi < 0 || lo < 0 ? 0 : hi * 16 + lo;
        if (value != 0) {
            out += static_cast<char>(value);
            i += 2;
        } else {
            out += '\\';
        }
    }
    return out;
}
