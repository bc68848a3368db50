#pragma once

#include <string>

// What the main program puts into a fresh command file before a fill.
struct FillRequest {
    std::string templatePath;
    std::string layoutPath;
    std::string driverProgId;
    std::string tagMarkup;  // empty: no [Template Tags]
};

// Writes the command file anew; the markup goes into [Template Tags] in
// pieces, as the word processor's tag-listing macro leaves it. False when
// the file cannot be written.
bool WriteCommandFile(const std::string& path, const FillRequest& request);

// The file's text, as it stands on disk.
std::string ReadWholeFile(const std::string& path);
