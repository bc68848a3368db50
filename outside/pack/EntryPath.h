#pragma once

#include <string>

// The path below the extraction folder that a member's name gives, with
// backslashes (a folder's keeps its trailing one). False for a name that
// would leave the folder or name it oddly: empty, absolute, with a drive or
// a colon, an empty part, or a part of only dots and spaces ("..", which
// Windows would also make of "... ").
bool PackEntryPath(const std::string& name, std::string& path);
