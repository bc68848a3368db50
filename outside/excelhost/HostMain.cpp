// excelhost: the spreadsheet host, a local automation server of its own
// "Excel.Application" class. Every creation starts a process of its own.
#include <windows.h>
#include "framework/CommandLineInfo.h"
#include "framework/OleObjectFactory.h"
#include "outside/excelhost/Application.h"
#include "outside/hostobject/HostProgram.h"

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

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunHostProgram(Serve); }
