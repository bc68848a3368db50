#pragma once

#include <string>
#include <vector>

// The typed text of a multi-line answer back from the lines the wizard
// stored: the lines were cut at blanks (which were dropped) or, in a word
// of 64 letters or more, after 64 letters; "\n" entries are line breaks.
std::string JoinMultiLineText(const std::vector<std::string>& lines);
