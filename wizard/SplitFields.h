#pragma once

#include <string>
#include <vector>

// Splits a tag text at every comma (no quoting). A trailing empty field is
// dropped; with a minimum, empty fields are added up to that count.
std::vector<std::string> SplitFields(const std::string& tagText, int minimum = -1);
