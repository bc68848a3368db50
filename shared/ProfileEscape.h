#pragma once

#include <string>

// The suite's escaping of INI text: control characters and [ " ' ; = ]
// become a backslash and two upper-case hex digits, a backslash is doubled.
std::string TmEscapeProfileText(const std::string& text);

// The reverse. Lenient with text that was never escaped: a backslash that
// starts no escape stays, one at the very end is dropped.
std::string TmUnescapeProfileText(const std::string& text);
