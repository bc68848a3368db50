#pragma once

#include <windows.h>
#include <string>

// What the installation changes outside its own folders and key (registry
// values of others, WIN.INI entries, files in the system folder, servers it
// registers) is written down before each change, under
// HKEY_LOCAL_MACHINE\Software\Tallmark Software\Setup\Undo, so that
// removal puts back exactly what was there, even after an installation that
// failed half way. A change already logged is not logged again: a second
// installation keeps the state before the first.

// Sets a text value under HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or
// HKEY_CLASSES_ROOT, creating the key as needed; the keys it creates and
// the value it replaces are logged first. An empty name is the key's
// default value.
bool LoggedSetRegText(HKEY root, const std::string& path, const std::string& name, const std::string& value);

// Sets an entry of WIN.INI; the section it creates and the entry it
// replaces are logged first.
bool LoggedSetProfileText(const std::string& section, const std::string& key, const std::string& value);

// Registers a server (see Registration.h), logged once registered so that
// removal unregisters it, in its turn among the other changes. Empty on
// success, else what went wrong.
std::string LoggedRegisterServer(const std::string& path);

// Copies source over target; the file it replaces is first copied to
// backup. Empty on success, else what went wrong.
std::string LoggedReplaceFile(const std::string& source, const std::string& target, const std::string& backup);

// Undoes the log, last change first, each entry dropped once undone.
// Empty on success, else what could not be put back (its entry kept for
// another removal).
std::string UndoLogged();
