#pragma once

#include <string>

// The host's column letters: 1 = A, 26 = Z, 27 = AA, 260 = IZ.
std::string ColumnLetters(long column);
// A cell's address such as "AZ12".
std::string A1Address(long row, long column);
