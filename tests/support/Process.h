#pragma once

#include <string>

// Runs a program with a command line and waits for it; its exit code, or -1
// when it could not start or did not end within the timeout.
int RunProgram(const std::string& program, const std::string& arguments, unsigned timeoutMs = 60000);

// The same, collecting what the program writes to its standard output and
// error.
int RunProgramOutput(const std::string& program, const std::string& arguments, std::string& output,
                     unsigned timeoutMs = 60000);
