/*
 * Turns an encoded property value into wide text. DecodeVCardValue first undoes the transfer
 * encoding and then the character set; the order matters because one character may be spread over
 * several encoded bytes. Backslash escapes are left in its result: the caller passes it either to
 * UnescapeVCardText for a single text or to SplitVCardComponents for a structured value, which
 * unescapes each part itself.
 */
#include "outside/mapi/VCardValue.h"

#include <windows.h>
#include <algorithm>
#include <cstdlib>
#include "framework/AsciiCase.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = AsciiLower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "=XX" to the byte; an '=' not followed by two hex digits stays as it is.
std::string DecodeQuotedPrintable(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "=E9" gives 14 * 16 + 9 = 233, while "=E" at the
        // end is copied as it is.
        if (text[i] == '=' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            bytes += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Characters outside the alphabet (blanks, padding, noise) are skipped.
std::string DecodeBase64(const std::string& text) {
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int digit = Base64Digit(c);
        // Skipped characters leave bits and count alone, so line breaks inside the data do no
        // harm.
        if (digit < 0) continue;
        bits = (bits << 6) | static_cast<unsigned>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            // Takes the oldest 8 bits not yet used. For "SGk=" the digits 18 and 6 make 1158, and
            // 1158 >> 4 is 72, 'H'; with 36 added the next byte is 105, 'i'. The 2 bits left over
            // are dropped.
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

UINT CodePageOf(const std::string& charset) {
    if (charset.empty()) return 0;
    if (AsciiEqualNoCase(charset, "UTF-8") || AsciiEqualNoCase(charset, "UTF8")) return CP_UTF8;
    if (AsciiEqualNoCase(charset, "US-ASCII") || AsciiEqualNoCase(charset, "ASCII")) return 20127;
    if (AsciiStartsNoCase(charset, "ISO-8859-")) {
        const int part = atoi(charset.c_str() + 9);
        // Windows numbers these pages from 28591, so "ISO-8859-1" gives 28591 and "ISO-8859-15"
        // gives 28605.
        if (part >= 1 && part <= 15) return 28590 + part;
    }
    if (AsciiStartsNoCase(charset, "WINDOWS-")) return static_cast<UINT>(atoi(charset.c_str() + 8));
    if (AsciiStartsNoCase(charset, "CP")) return static_cast<UINT>(atoi(charset.c_str() + 2));
    // Zero stands for no known character set and makes Decode work it out from the bytes.
    return 0;
}

bool ToWide(const std::string& bytes, UINT codePage, DWORD flags, std::wstring& wide) {
    // MultiByteToWideChar fails on a length of zero, so empty text is settled here as a success.
    if (bytes.empty()) {
        wide.clear();
        return true;
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    // Fails for a code page the system does not have, or for bad bytes under the strict flag; wide
    // is then left as it was.
    if (length <= 0) return false;
    wide.assign(length, L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), size, &wide[0], length);
    return true;
}

std::wstring Decode(const std::string& bytes, const std::string& charset) {
    std::wstring wide;
    const UINT codePage = CodePageOf(charset);
    if (codePage && ToWide(bytes, codePage, 0, wide)) return wide;
    // The strict flag makes this a test as well: a lone byte E9 is not valid UTF-8, so such text
    // goes on to the ANSI code page.
    if (ToWide(bytes, CP_UTF8, MB_ERR_INVALID_CHARS, wide)) return wide;
    ToWide(bytes, CP_ACP, 0, wide);
    return wide;
}

}  // namespace

std::wstring DecodeVCardValue(const VCardProperty& property) {
    const std::string encoding = property.Param("ENCODING");
    std::string bytes = property.value;
    if (AsciiEqualNoCase(encoding, "QUOTED-PRINTABLE"))
        bytes = DecodeQuotedPrintable(bytes);
    else if (AsciiEqualNoCase(encoding, "BASE64") || AsciiEqualNoCase(encoding, "B"))
        bytes = DecodeBase64(bytes);
    std::wstring text = Decode(bytes, property.Param("CHARSET"));
    // A NUL would cut the text short wherever it goes next.
    text.erase(std::remove(text.begin(), text.end(), L'\0'), text.end());
    return text;
}

std::wstring UnescapeVCardText(const std::wstring& value) {
    std::wstring text;
    for (size_t i = 0; i < value.size(); ++i) {
        // At the last character this is NUL, which matches no escape, so a trailing backslash
        // stays in the text.
        const wchar_t next = i + 1 < value.size() ? value[i + 1] : L'\0';
        if (value[i] == L'\\' && (next == L'n' || next == L'N')) {
            text += L'\n';
            // Skipping the second character keeps it from starting an escape itself: two
            // backslashes followed by 'n' give a backslash and an 'n', not a line break.
            ++i;
        } else if (value[i] == L'\\' && (next == L',' || next == L';' || next == L'\\' || next == L':')) {
            text += next;
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

std::vector<std::wstring> SplitVCardComponents(const std::wstring& value) {
    std::vector<std::wstring> components;
    size_t start = 0;
    // Runs one step past the end to add the last component, so an empty value gives one empty
    // component.
    for (size_t i = 0; i <= value.size(); ++i) {
        if (i + 1 < value.size() && value[i] == L'\\') {
            // Steps over the escaped character, so "a\;b;c" splits into "a;b" and "c". The bound
            // in the test keeps a trailing backslash from skipping the final step.
            ++i;
        } else if (i == value.size() || value[i] == L';') {
            components.push_back(UnescapeVCardText(value.substr(start, i - start)));
            start = i + 1;
        }
    }
    return components;
}
