#pragma once

#include <string>

// The path of an [Install] line's source: the temporary folder, a backslash
// and the source as written. False when that path would leave the folder
// (a full path, a drive, or ".." climbing out), so a script cannot install
// files from outside its pack.
bool TmPackSourcePath(const std::string& folder, const std::string& source, std::string& path);
