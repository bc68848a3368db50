#pragma once

#include <string>

// Registers an installed server, or takes its registration back: an .exe
// runs with /RegServer or /UnregServer (exit code 0 is success), a DLL's
// DllRegisterServer or DllUnregisterServer is called. Empty on success,
// else what went wrong.
std::string RegisterServer(const std::string& path);
std::string UnregisterServer(const std::string& path);

// Whether a file of this name can be registered (.exe or .dll).
bool IsRegistrable(const std::string& name);
