#pragma once

#include <string>

// The book the user chose last: HKCU "Software\Tallmark Software" value
// "Default Address Book". The key is created even to read it.

// Empty when the value is missing, not text, or does not fit 260 bytes
// with its terminator.
std::string TmReadDefaultBook();
void TmWriteDefaultBook(const std::string& book);
