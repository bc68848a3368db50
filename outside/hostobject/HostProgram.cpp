/*
 * Runs the host's serve function between OLE's start and end, with a timer thread that ends the
 * process if the shutdown stalls.
 */
#include "outside/hostobject/HostProgram.h"

#include <windows.h>
#include "framework/Handle.h"
#include "framework/OleInit.h"

namespace {

// Runs no more of anyone's clean-up: the thread that is stuck may hold its
// locks.
DWORD WINAPI EndProcessLater(void* code) {
    Sleep(5000);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(reinterpret_cast<UINT_PTR>(code)));
    return 0;
}

}  // namespace

int RunHostProgram(int (*serve)(const CCommandLineInfo& info)) {
    try {
        CCommandLineInfo info;
        info.Parse(AfxProgramArguments(GetCommandLineA()));
        int code = 1;
        {
            COleInit ole;
            if (SUCCEEDED(ole.Result())) code = serve(info);
            // Started before the scope closes, because ole's destructor is what may hang. Closing
            // the handle does not stop the thread; a normal return within five seconds ends the
            // process first.
            const CKernelHandle later(CreateThread(nullptr, 0, EndProcessLater,
                                                   reinterpret_cast<void*>(static_cast<UINT_PTR>(code)), 0, nullptr));
        }
        return code;
    } catch (...) {
        return 1;
    }
}
