// A self-registering library's two entries, for the setup tests.
#include "tests/outside/SetupProbe.h"

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() { return RecordProbe("dll", true) ? S_OK : E_FAIL; }

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() { return RecordProbe("dll", false) ? S_OK : E_FAIL; }
