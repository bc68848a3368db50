#pragma once

#include <string>

// A file's bytes; CRtfFault (naming the file and the system error) when it
// cannot be read or is larger than maxBytes.
std::string ReadWholeFile(const std::string& path, unsigned long long maxBytes);

// The file replaced by bytes through a temporary file beside it: a failed
// write leaves the old file whole and no temporary file behind.
void WriteWholeFile(const std::string& path, const std::string& bytes);
