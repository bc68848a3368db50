#pragma once

#include <string>

// A label or prompt as a static control shows it: every "&" doubled so it
// takes no mnemonic, converted from the ANSI code page, at most 255
// characters.
std::wstring ToDisplayText(const std::string& text);
