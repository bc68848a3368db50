#pragma once

#include <string>
#include "outside/setup/Description.h"

// Lays an installation into the prefix: folders, the registry values the
// components read, the built libraries where they look for them, and the
// graphic import filters, registered per extension; the servers marked to
// be registered are registered once copied; system files (the replaced
// ones kept), the MAPI profiles with their vCard files, the address
// control's book, the news home page, and Word's entries with its host
// registered.
// Returns an empty string on success, else what went wrong.
std::string LayInstallation(const InstallDescription& description, const std::string& sourceFolder);

// Takes it away again: the servers' registrations, the files it copied, the
// folders it made (those left empty) and the product's registry key with the
// filters' registration; the system files, the user's profiles and Word's
// entries are put back as they were before the first installation.
std::string RemoveInstallation(const InstallDescription& description);
