#pragma once

#include <string>
#include "outside/setup/Description.h"

// Lays what tells the system that Word of the description's version is
// installed at the host's path, each change logged for removal:
//   6: the Word.Document.6 verb keys' commands and WIN.INI [Extensions] doc
//   7: as 6, and Word's App Paths entry
//   8: as 7, and Word.Application's CurVer
// then registers the host. Nothing when the description has no [Word].
// Empty on success, else what went wrong.
std::string LayWord(const InstallDescription& description);
