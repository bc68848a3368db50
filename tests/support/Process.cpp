/*
 * Starts programs with CreateProcessA, waits for them and finds running ones by name. Start is the
 * shared launcher: Run builds on it for the two waiting functions, while CChildProcess keeps the
 * process handle and lets the program run on. When output is wanted, Run hands the program the
 * write end of a pipe and empties the read end between short waits. Failures come back as -1, an
 * empty list or an empty handle.
 */
#include "tests/support/Process.h"

#include <tlhelp32.h>

namespace {

// The program started with its quoted path and the arguments as its command
// line; its standard output and error go to output when one is given.
CKernelHandle Start(const std::string& program, const std::string& arguments, HANDLE output, DWORD* id) {
    std::string commandLine = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (output) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION started = {};
    // Handles are inherited only when there is an output to pass on. The command line goes in as a
    // writable buffer, which the parameter's type asks for.
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, output != nullptr, 0, nullptr, nullptr,
                        &startup, &started))
        return CKernelHandle();
    const CKernelHandle thread(started.hThread);
    if (id) *id = started.dwProcessId;
    return CKernelHandle(started.hProcess);
}

int Run(const std::string& program, const std::string& arguments, unsigned timeoutMs, std::string* output) {
    CKernelHandle readEnd, writeEnd;
    if (output) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        if (!CreatePipe(readEnd.Out(), writeEnd.Out(), &inherit, 0)) return -1;
        // Both pipe ends are created inheritable, but only the write end is meant for the program.
        SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);
    }
    const CKernelHandle process = Start(program, arguments, writeEnd.Get(), nullptr);
    writeEnd.Reset();
    if (!process) return -1;
    // Drain the pipe while the program runs, so a full pipe never stalls it;
    // a process it started may hold the pipe open, so its end is not awaited.
    const auto drain = [&] {
        DWORD available = 0;
        char buffer[4096];
        DWORD n = 0;
        // Peeking first matters because ReadFile on an empty pipe would block past the timeout.
        // With 10000 bytes waiting, the reads take 4096, 4096 and 1808.
        while (PeekNamedPipe(readEnd.Get(), nullptr, 0, nullptr, &available, nullptr) && available > 0 &&
               ReadFile(readEnd.Get(), buffer, sizeof buffer < available ? sizeof buffer : available, &n, nullptr) &&
               n > 0)
            output->append(buffer, n);
    };
    const DWORD start = GetTickCount();
    DWORD waited = WAIT_TIMEOUT;
    while (waited == WAIT_TIMEOUT && GetTickCount() - start < timeoutMs) {
        // With output the wait is cut into 20 ms slices, each followed by a drain, so the last
        // drain comes after the program has ended and collects what it left in the pipe.
        waited = WaitForSingleObject(process.Get(), output ? 20 : timeoutMs);
        if (output) drain();
    }
    DWORD code = static_cast<DWORD>(-1);
    // A timed-out program is killed, yet the caller gets -1, not the 1 given to TerminateProcess.
    if (waited == WAIT_OBJECT_0)
        GetExitCodeProcess(process.Get(), &code);
    else
        TerminateProcess(process.Get(), 1);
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

std::vector<DWORD> ProcessIdsOfProgram(const std::string& exeName) {
    std::vector<DWORD> ids;
    const CFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return ids;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.Get(), &entry); more; more = Process32Next(snapshot.Get(), &entry)) {
        if (lstrcmpiA(entry.szExeFile, exeName.c_str()) == 0) ids.push_back(entry.th32ProcessID);
    }
    return ids;
}

CChildProcess::CChildProcess(const std::string& program, const std::string& arguments) {
    m_process = Start(program, arguments, nullptr, &m_id);
}

CChildProcess::~CChildProcess() {
    // A zero wait only asks whether the process still runs. TerminateProcess returns before the
    // process is gone, hence the second wait of up to 5 seconds.
    if (m_process && WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.Get(), 1);
        WaitForSingleObject(m_process.Get(), 5000);
    }
}

// A timeout here leaves the program running, so Wait can be called again. A program that never
// started also gives -1.
int CChildProcess::Wait(unsigned timeoutMs) {
    DWORD code = static_cast<DWORD>(-1);
    if (m_process && WaitForSingleObject(m_process.Get(), timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_process.Get(), &code);
    return static_cast<int>(code);
}
