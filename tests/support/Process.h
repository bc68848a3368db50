#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "framework/Handle.h"

// Runs a program with a command line and waits for it; its exit code, or -1
// when it could not start or did not end within the timeout.
int RunProgram(const std::string& program, const std::string& arguments, unsigned timeoutMs = 60000);

// The same, collecting what the program writes to its standard output and
// error.
int RunProgramOutput(const std::string& program, const std::string& arguments, std::string& output,
                     unsigned timeoutMs = 60000);

// The ids of the running processes whose program file has this name (such
// as "sheetlink.exe"), case ignored.
std::vector<DWORD> ProcessIdsOfProgram(const std::string& exeName);

// A program started and left running, for a robot to answer its windows;
// ended at destruction if it is still running.
class CChildProcess {
public:
    CChildProcess(const std::string& program, const std::string& arguments);
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    bool Started() const { return static_cast<bool>(m_process); }
    DWORD Id() const { return m_id; }
    // The exit code, or -1 when it did not end within the timeout.
    int Wait(unsigned timeoutMs);

private:
    CKernelHandle m_process;
    DWORD m_id = 0;
};
