#pragma once

#include <string>

// The host's search pattern: "*" any run of characters, "?" any one
// character, "~" takes the next character literally. Whole text only;
// a search for part of a text wraps the pattern in "*".
bool WildcardMatch(const std::string& pattern, const std::string& text, bool matchCase);
