// newsview: the news browser window, a local automation server whose
// every Browser object drives the process's one window.
#include <windows.h>
#include "framework/CommandLineInfo.h"
#include "framework/Handle.h"
#include "framework/OleInit.h"
#include "framework/OleObjectFactory.h"
#include "framework/WinApp.h"
#include "news/Browser.h"
#include "news/BrowserWindow.h"
#include "news/NewsIds.h"

namespace {

// How long the ending process waits for the platform's clean-up before it
// ends all the same.
constexpr DWORD kEndGraceMs = 3000;

CWinApp theApp("newsview");

// Ends the process after a while, running nobody's clean-up any more: the
// uninitialisation of OLE has been seen to wait for ever once clients went.
DWORD WINAPI EndProcessLater(void* code) {
    Sleep(kEndGraceMs);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(reinterpret_cast<UINT_PTR>(code)));
    return 0;
}

// The user closed the window: the program ends at once, whatever objects
// clients hold. No new object can be made, the held ones fail their next
// call instead of waiting on a program that is gone.
void EndAtOnce() {
    COleObjectFactory::RevokeAll();
    CBrowser::DisconnectAll();
    PostQuitMessage(0);
}

int Serve(const CCommandLineInfo& info) {
    CBrowserWindow window(EndAtOnce);
    // One process serves every client: each Browser drives this window.
    COleObjectFactory factory(kBrowserClsid, [&window] { return new CBrowser(window); }, false, kBrowserProgId,
                              "newsview.Browser");
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::AppRegister:
        return COleObjectFactory::UpdateRegistryAll() ? 0 : 1;
    case CCommandLineInfo::AppUnregister:
        return COleObjectFactory::UnregisterAll() ? 0 : 1;
    case CCommandLineInfo::FileNew:
        break;
    }
    // Started by hand: keep the registry up to date.
    if (!info.m_bRunEmbedded && !info.m_bRunAutomated) COleObjectFactory::UpdateRegistryAll();
    if (!window.Create(theApp.m_hInstance)) return 1;
    if (!COleObjectFactory::RegisterAll()) return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    COleObjectFactory::RevokeAll();
    CBrowser::DisconnectAll();
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    theApp.m_hInstance = instance;
    int code = 1;
    try {
        CCommandLineInfo info;
        info.Parse(AfxProgramArguments(GetCommandLineA()));
        COleInit ole;
        if (SUCCEEDED(ole.Result())) code = Serve(info);
        const CKernelHandle later(CreateThread(nullptr, 0, EndProcessLater,
                                               reinterpret_cast<void*>(static_cast<UINT_PTR>(code)), 0, nullptr));
    } catch (...) {
        code = 1;
    }
    return code;
}
