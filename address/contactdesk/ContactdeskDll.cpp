// contactdesk.DLL: the four address exports (cdecl) and the COM entry
// points. Every export runs its work in one guard: nothing is thrown past
// it, and each builds and drops its own objects, so no state outlives a
// call but the remembered book in the registry.
#include <windows.h>
#include <cstring>
#include <string>
#include <vector>
#include "address/ExportGuard.h"
#include "address/contactdesk/AddressWriter.h"
#include "address/contactdesk/BookChoice.h"
#include "address/contactdesk/BookList.h"
#include "framework/Exception.h"
#include "framework/WinApp.h"

namespace {

CWinApp theApp("contactdesk");

}  // namespace

extern "C" int __cdecl TmGetAvailableBooks(char** books) {
    return TmRunExport([&] {
        if (!books) throw CUserException();
        *books = nullptr;
        const std::vector<std::string> names = TmUsableBooks();
        const std::string block = TmJoinBookNames(names);
        if (names.empty() || block.empty()) return 0;
        char* copy = new char[block.size()];
        std::memcpy(copy, block.data(), block.size());
        *books = copy;
        return static_cast<int>(names.size());
    });
}

extern "C" void __cdecl TmFreeAvailableBooks(char* books) { delete[] books; }

extern "C" int __cdecl TmGetAddress(HWND parent, TmAddressRecord* record) {
    return TmRunExport([&] {
        if (!record) throw CUserException();
        return TmChooseAddress(parent, record);
    });
}

extern "C" int __cdecl TmCmdAddress(HWND parent, const char* path, const char* section) {
    return TmRunExport([&] {
        if (!parent || !path || !section) throw CUserException();
        TmAddressRecord record;
        std::memset(&record, 0, sizeof record);
        if (!TmChooseAddress(parent, &record)) return 0;
        return TmWriteAddressSection(record, path, section);
    });
}

// No class factory of its own: the COM entry points are there for the
// callers that expect them.
extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID, REFIID, void** object) {
    if (object) *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return S_OK; }

extern "C" HRESULT WINAPI DllRegisterServer() { return S_OK; }

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) { return AfxDllMain(instance, reason); }
