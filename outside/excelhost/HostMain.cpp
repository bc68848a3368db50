// excelhost: the spreadsheet host, a local automation server of its own
// "Excel.Application" class. Every creation starts a process of its own.
#include <windows.h>
#include "framework/CommandLineInfo.h"
#include "framework/Handle.h"
#include "framework/OleInit.h"
#include "framework/OleObjectFactory.h"
#include "outside/excelhost/Application.h"

namespace {

// {7C3B9E41-5A2D-4F86-B1C0-3E9D5A7F2B61}
const CLSID kApplicationClsid = {0x7C3B9E41, 0x5A2D, 0x4F86, {0xB1, 0xC0, 0x3E, 0x9D, 0x5A, 0x7F, 0x2B, 0x61}};


void Run() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!message.hwnd && message.message == kLastConnectionMessage) {
            if (CApplication* app = CApplication::Current()) app->OnLastConnection();
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

int Serve(const CCommandLineInfo& info) {
    COleObjectFactory factory(kApplicationClsid, [] { return new CApplication(kApplicationClsid); }, true,
                              "Excel.Application", "Excel host");
    if (info.m_nShellCommand == CCommandLineInfo::AppRegister) return factory.UpdateRegistry() ? 0 : 1;
    if (info.m_nShellCommand == CCommandLineInfo::AppUnregister) return factory.Unregister() ? 0 : 1;
    if (info.m_bRunEmbedded || info.m_bRunAutomated) {
        if (!factory.Register()) return 1;
        Run();
    } else {
        // Started by hand: on screen, for a user.
        const CComPtr<CApplication> app = NewHostObject<CApplication>(kApplicationClsid);
        app->SetVisible(CVariant::FromBool(true));
        Run();
    }
    factory.Revoke();
    // Clients still holding objects get errors from now on.
    if (CApplication* current = CApplication::Current()) {
        const auto app = CComPtr<CApplication>::CopyOf(current);
        app->End();
        CoDisconnectObject(static_cast<IDispatch*>(app.Get()), 0);
    }
    return 0;
}

// Ends the process after a while with the given exit code, running no
// more of anyone's clean-up: the thread that is stuck may hold its locks.
DWORD WINAPI EndProcessLater(void* code) {
    Sleep(5000);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(reinterpret_cast<UINT_PTR>(code)));
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        CCommandLineInfo info;
        info.Parse(AfxProgramArguments(GetCommandLineA()));
        int code = 1;
        {
            COleInit ole;
            if (SUCCEEDED(ole.Result())) code = Serve(info);
            // All is revoked and disconnected by now, yet the uninitialisation
            // has been seen to wait for ever for an RPC call to complete after
            // the clients went: the host ends all the same.
            const CKernelHandle later(CreateThread(nullptr, 0, EndProcessLater,
                                                   reinterpret_cast<void*>(static_cast<UINT_PTR>(code)), 0, nullptr));
        }
        return code;
    } catch (...) {
        return 1;
    }
}
