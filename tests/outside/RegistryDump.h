#pragma once

#include <windows.h>
#include <string>

// A key's whole tree as text (values with their types and bytes, then the
// subkeys), "<none>" when it does not exist: two dumps are equal exactly
// when the trees are.
std::string DumpTree(HKEY root, const std::string& path);
