#pragma once

#include <string>

// A new bitmap name in the temporary folder, "scn....bmp", of a file that
// does not exist; empty when none can be had. No file is left behind.
std::string ProposeBitmapFileName();

// The name as the file will be saved: a relative one is taken against the
// temporary folder, since the caller (another process) reads it against a
// current folder of its own.
std::string FullBitmapFileName(const std::string& name);
