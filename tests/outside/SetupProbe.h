#pragma once

#include <windows.h>
#include <cstring>
#include <string>
#include "framework/Handle.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;  // this module, program or DLL

// The registration probes the setup tests install: each records, under
// HKEY_CURRENT_USER\<kSetupProbeKey>\<its kind>, its own path as the key's
// default value when registered, and removes that key when unregistered.
constexpr char kSetupProbeKey[] = "Software\\Penwell Setup Probe";

inline bool RecordProbe(const char* kind, bool registered) {
    const std::string path = std::string(kSetupProbeKey) + "\\" + kind;
    if (!registered) {
        RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, kSetupProbeKey);  // only when empty
        return true;
    }
    char module[MAX_PATH] = {};
    GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), module, MAX_PATH);
    const CRegKey key = AfxRegCreateKey(HKEY_CURRENT_USER, path, KEY_SET_VALUE);
    return key && RegSetValueExA(key.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(module),
                                 static_cast<DWORD>(std::strlen(module) + 1)) == ERROR_SUCCESS;
}
