#pragma once

#include <string>

// Makes a pack: the extractor program's bytes followed by a zip archive of
// the folder (sub-folders kept, names relative to it, setup.ini as the last
// member). False, with the reason, when the folder holds no setup.ini or a
// file cannot be read or written.
bool MakePack(const std::string& extractorPath, const std::string& folder, const std::string& output,
              std::string& error);
