#pragma once

#include <string>
#include <vector>

// The book list handed to callers: the names one after the other, each
// followed by its NUL, no extra terminator after the last.
std::string TmJoinBookNames(const std::vector<std::string>& names);
