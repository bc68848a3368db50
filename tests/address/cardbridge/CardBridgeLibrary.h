#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "address/TmAddressRecord.h"
#include "framework/Handle.h"

// cardbridge.dll from the build's bin folder with its two exports, as
// contactdesk binds them: by name, cdecl.
struct CCardBridgeLibrary {
    using CanCreateFn = int(__cdecl*)();
    using GetAddressFn = int(__cdecl*)(HWND, TmAddressRecord*);

    CCardBridgeLibrary();

    CModule module;
    CanCreateFn canCreate = nullptr;
    GetAddressFn getAddress = nullptr;
};

// The class of the hidden window the framework hosts a control in when
// it is given no parent.
extern const char kHiddenContainerClass[];

// Such windows of this process's threads still alive.
std::vector<HWND> HiddenContainersLeft();

// A record with every byte set, so that what a call writes shows.
TmAddressRecord FilledRecord(char fill);
