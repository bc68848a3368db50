// packinstall PACKFILE: installs a template pack. Without a pack file it
// ends at once.
#include <windows.h>
#include <cstdlib>
#include "framework/WinApp.h"
#include "installer/CommandLine.h"
#include "installer/PackInstaller.h"

namespace {

// The message boxes' caption: the program's file name without extension.
CWinApp theApp("packinstall");

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    theApp.m_hInstance = instance;
    CPackInstaller installer(TmFirstFileArgument(__argc, __argv));
    installer.Run();
    // The run's result is not the program's exit code.
    return 0;
}
