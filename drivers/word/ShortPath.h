#pragma once

#include <windows.h>
#include <string>

// The 8.3 form of a path that exists, through a 260-character buffer as
// Word 6 takes its names. False, with the Windows error, when there is no
// such form or it does not fit: a cut or empty name must never reach Word.
bool TmShortPath(const std::string& path, std::string& shortPath, DWORD& error);
