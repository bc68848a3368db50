#pragma once

#include <string>
#include "outside/setup/Description.h"

// Lays an installation into the prefix: folders, the registry values the
// components read, and the built libraries where they look for them.
// Returns an empty string on success, else what went wrong.
std::string LayInstallation(const InstallDescription& description, const std::string& sourceFolder);

// Takes it away again: the files it copied, the folders it made (those left
// empty) and the product's registry key.
std::string RemoveInstallation(const InstallDescription& description);
