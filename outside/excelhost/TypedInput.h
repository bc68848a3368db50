#pragma once

#include <string>

// A text put into a cell is taken as the real host takes typed input: a
// plain number in the user's locale (a sign, digits, its decimal separator
// and its thousands separator between groups of three) that reads back as
// the very same digits is a number; "007", "1e5" or a date stay text.
bool TypedNumber(const std::string& text, double& value);
