#pragma once

#include <string>
#include <vector>

// Writes a fresh command file for one fill: [Template] and [Settings].
// False when the file cannot be written.
bool WriteCommandFile(const std::string& path, const std::string& templatePath, const std::string& driverProgId);

// The tag texts of [Tags], as the driver listed them.
std::vector<std::string> ReadTagList(const std::string& path);
