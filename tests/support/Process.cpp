#include "tests/support/Process.h"

#include <windows.h>
#include <vector>

namespace {

int Run(const std::string& program, const std::string& arguments, unsigned timeoutMs, std::string* output) {
    std::string commandLine = "\"" + program + "\" " + arguments;
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (output) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return -1;
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessA(program.c_str(), writable.data(), nullptr, nullptr, output != nullptr, 0,
                                        nullptr, nullptr, &startup, &process);
    if (writeEnd) CloseHandle(writeEnd);
    if (!started) {
        if (readEnd) CloseHandle(readEnd);
        return -1;
    }
    // Drain the pipe while the program runs, so a full pipe never stalls it;
    // a process it started may hold the pipe open, so its end is not awaited.
    const auto drain = [&] {
        DWORD available = 0;
        char buffer[4096];
        DWORD n = 0;
        while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0 &&
               ReadFile(readEnd, buffer, sizeof buffer < available ? sizeof buffer : available, &n, nullptr) && n > 0)
            output->append(buffer, n);
    };
    const DWORD start = GetTickCount();
    DWORD waited = WAIT_TIMEOUT;
    while (waited == WAIT_TIMEOUT && GetTickCount() - start < timeoutMs) {
        waited = WaitForSingleObject(process.hProcess, output ? 20 : timeoutMs);
        if (output) drain();
    }
    if (readEnd) CloseHandle(readEnd);
    DWORD code = static_cast<DWORD>(-1);
    if (waited == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

}  // namespace

int RunProgram(const std::string& program, const std::string& arguments, unsigned timeoutMs) {
    return Run(program, arguments, timeoutMs, nullptr);
}

int RunProgramOutput(const std::string& program, const std::string& arguments, std::string& output,
                     unsigned timeoutMs) {
    output.clear();
    return Run(program, arguments, timeoutMs, &output);
}

CChildProcess::CChildProcess(const std::string& program, const std::string& arguments) {
    std::string commandLine = "\"" + program + "\" " + arguments;
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return;
    CloseHandle(process.hThread);
    m_process = process.hProcess;
    m_id = process.dwProcessId;
}

CChildProcess::~CChildProcess() {
    if (!m_process) return;
    if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process, 1);
        WaitForSingleObject(m_process, 5000);
    }
    CloseHandle(m_process);
}

int CChildProcess::Wait(unsigned timeoutMs) {
    DWORD code = static_cast<DWORD>(-1);
    if (m_process && WaitForSingleObject(m_process, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(m_process, &code);
    return static_cast<int>(code);
}
