#pragma once

#include <string>

// The first file-name argument of a command line split as the C runtime
// does (quotes kept together): the first one not starting with "/" or "-".
// Empty when there is none.
std::string TmFirstFileArgument(int argc, char** argv);
