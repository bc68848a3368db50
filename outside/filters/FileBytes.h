#pragma once

#include <string>
#include <vector>

// Larger files are no picture a filter converts.
constexpr unsigned long long kMaxPictureFileBytes = 64ull * 1024 * 1024;

// The whole file, exactly as many bytes as it holds. False when it cannot
// be read, is empty or is larger than the limit.
bool ReadPictureFile(const std::string& path, std::vector<unsigned char>& bytes);
