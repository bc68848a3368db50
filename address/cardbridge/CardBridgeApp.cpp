/*
 * Holds the library's one application object and hands DllMain to the framework.
 */
#include "address/cardbridge/CardBridgeApp.h"

namespace {
CCardBridgeApp theApp;
}

CCardBridgeApp::CCardBridgeApp() : CWinApp("cardbridge") {}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) { return AfxDllMain(instance, reason); }
