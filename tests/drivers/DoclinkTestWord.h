#pragma once

#include <windows.h>
#include <string>

// What both doclink suites say of the Word versions they lay.
namespace doclink_test {

const char kAppPaths[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinWord.Exe";

enum class Version { Word6, Word7, Word8 };
inline const char* Name(Version v) {
    return v == Version::Word6 ? "Word 6" : v == Version::Word7 ? "Word 7" : "Word 8";
}

// The 8.3 form of a path, as a 16-bit Word is handed it.
inline std::string ShortForm(const std::string& path) {
    char text[MAX_PATH] = {};
    const DWORD n = GetShortPathNameA(path.c_str(), text, sizeof text);
    return n > 0 && n < sizeof text ? std::string(text, n) : std::string("(no short form)");
}

}  // namespace doclink_test
