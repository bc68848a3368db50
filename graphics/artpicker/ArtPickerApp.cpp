/*
 * Creates the library's application object and hands DllMain to the framework.
 */
#include "graphics/artpicker/ArtPickerApp.h"

namespace {
CArtPickerApp theApp;
}

CArtPickerApp::CArtPickerApp() : CWinApp("artpicker.dll") {}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) { return AfxDllMain(instance, reason); }
