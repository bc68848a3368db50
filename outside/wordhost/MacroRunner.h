#pragma once

#include <string>

class CHostProcess;

// Runs a built-in macro by name (any case) on the host's documents, with
// the command file zedave.ini names, as ToolsMacro does. An unknown macro,
// a failing one or a missing command file raises an automation error.
void RunMacro(const std::string& name, CHostProcess& host);
