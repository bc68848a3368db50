#pragma once

#include <string>
#include <vector>

// Writes a fresh command file for one fill: [Template] and [Settings].
// False when the file cannot be written.
bool WriteCommandFile(const std::string& path, const std::string& templatePath, const std::string& driverProgId);

// The tag texts of [Tags], as the driver listed them.
std::vector<std::string> ReadTagList(const std::string& path);

// zedave.ini (in the Windows directory) [Command Files] DA40 = the command
// file: where Word's macros and start-up macro find it. False when it
// cannot be written.
bool WriteWordCommandFileName(const std::string& commandFile);

// The tag texts of the word processor's tag markup in [Template Tags]
// (pieces joined, "_" read as a blank); [Tags] when there is no markup.
std::vector<std::string> ReadTemplateTagMarkup(const std::string& path);
