#pragma once

#include <array>
#include <string>

// One user's data, a value per key of the user record, in the keys' order.
constexpr int kUserKeyCount = 14;
using UserRecord = std::array<std::string, kUserKeyCount>;

// Name, Title, Company, Address1 ... Closing.
extern const char* const kUserKeys[kUserKeyCount];

// Longest value kept, terminator included.
constexpr int kMaxUserValue = 1024;

// Missing keys read as empty.
UserRecord ReadUserRecord(const std::string& file, const std::string& section);
// Every key, empty values included, values as they stand (no escaping).
void WriteUserRecord(const std::string& file, const std::string& section, const UserRecord& record);
// True when the section holds at least one key.
bool HasSection(const std::string& file, const std::string& section);
