#pragma once

#include <string>
#include <vector>

// The pictures the gallery offers: every .wmf, .bmp and .png file in the
// folder and its subfolders, as paths relative to the folder, sorted with
// A-Z case ignored. Empty for an empty or missing folder.
std::vector<std::string> FindClipart(const std::string& folder);

// A picture's full path from the folder and its relative name.
std::string ClipartPath(const std::string& folder, const std::string& relative);
