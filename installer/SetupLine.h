#pragma once

#include <string>
#include <vector>

// The fields of one setup-script line: split at every comma, no quoting and
// no trimming. Each comma ends a field (empty ones count); the text after
// the last comma is a field only when it is not empty. Fewer fields than
// expected are padded with empty ones, extra fields stay; an empty line has
// no fields at all.
std::vector<std::string> TmSplitSetupLine(const std::string& line, size_t expected);
