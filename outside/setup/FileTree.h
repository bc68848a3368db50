#pragma once

#include <string>

// Makes a folder with each missing level above it; true when it is there.
bool MakeFolder(const std::string& path);

// Copies a folder's files and the folders below it into another, made as
// needed; false at the first that fails.
bool CopyFolderTree(const std::string& from, const std::string& to);

// Deletes a folder with everything in it.
void DeleteFolderTree(const std::string& path);
