#pragma once

#include <string>

// What the installation changes outside its own folders and key (user
// registry values, files in the system folder) is written down before each
// change, under HKEY_LOCAL_MACHINE\Software\Tallmark Software\Setup\Undo,
// so that removal puts back exactly what was there, even after an
// installation that failed half way. A value or file already logged is not
// logged again: a second installation keeps the state before the first.

// Sets a text value under HKEY_CURRENT_USER, creating the key as needed;
// the keys it creates and the value it replaces are logged first.
bool LoggedSetUserText(const std::string& path, const std::string& name, const std::string& value);

// Copies source over target; the file it replaces is first copied to
// backup. Empty on success, else what went wrong.
std::string LoggedReplaceFile(const std::string& source, const std::string& target, const std::string& backup);

// Undoes the log, last change first, each entry dropped once undone.
// Empty on success, else what could not be put back (its entry kept for
// another removal).
std::string UndoLogged();
