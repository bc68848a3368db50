// wordhost: the word-processor host, one local server process for both its
// classes. While it runs, every creation of either reaches it, also when
// it was started as a program rather than by COM.
#include <windows.h>
#include "framework/CommandLineInfo.h"
#include "framework/OleObjectFactory.h"
#include "outside/hostobject/HostObject.h"
#include "outside/hostobject/HostProgram.h"
#include "outside/wordhost/HostProcess.h"
#include "outside/wordhost/WordApplication.h"
#include "outside/wordhost/WordBasic.h"

namespace {

// {5E2A7C13-8B4D-4E61-9F3A-1C6D8E2B4A70}
const CLSID kWordBasicClsid = {0x5E2A7C13, 0x8B4D, 0x4E61, {0x9F, 0x3A, 0x1C, 0x6D, 0x8E, 0x2B, 0x4A, 0x70}};
// {5E2A7C14-8B4D-4E61-9F3A-1C6D8E2B4A70}
const CLSID kApplicationClsid = {0x5E2A7C14, 0x8B4D, 0x4E61, {0x9F, 0x3A, 0x1C, 0x6D, 0x8E, 0x2B, 0x4A, 0x70}};

void Run(CHostProcess& host) {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!message.hwnd && message.message == kLastConnectionMessage) {
            host.OnLastConnection();
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

int Serve(const CCommandLineInfo& info) {
    // One process serves every object of both classes.
    COleObjectFactory wordBasic(kWordBasicClsid, [] { return new CWordBasic; }, false, "word.basic", "Word host");
    COleObjectFactory application(kApplicationClsid, [] { return new CWordApplication; }, false,
                                  "Word.Application", "Word host application");
    if (info.m_nShellCommand == CCommandLineInfo::AppRegister) return COleObjectFactory::UpdateRegistryAll() ? 0 : 1;
    if (info.m_nShellCommand == CCommandLineInfo::AppUnregister) return COleObjectFactory::UnregisterAll() ? 0 : 1;
    {
        CHostProcess host(kApplicationClsid, !info.m_bRunEmbedded && !info.m_bRunAutomated);
        if (!COleObjectFactory::RegisterAll()) return 1;
        host.Start();
        Run(host);
        COleObjectFactory::RevokeAll();
        host.End();
        // Clients still holding the application get errors from now on.
        CoDisconnectObject(host.Application(), 0);
    }
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunHostProgram(Serve); }
