#pragma once

#include <string>

// Texts of the information panels as their static controls show them:
// every "&" doubled so it takes no mnemonic, then converted from the ANSI
// code page and cut to at most `limit` characters, as labels are.
std::string DoubleAmpersands(const std::string& text);
std::wstring ToPanelText(const std::string& doubled, size_t limit);
