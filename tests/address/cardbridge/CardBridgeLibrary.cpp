/*
 * Loads cardbridge.dll and binds its two exports by name, then gives the tests a search for hidden
 * container windows and a record prefilled with one byte.
 */
#include "tests/address/cardbridge/CardBridgeLibrary.h"

#include <cstring>
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

const char kHiddenContainerClass[] = "PenwellControlContainer";

CCardBridgeLibrary::CCardBridgeLibrary() : module(AfxLoadModule(BinPath("cardbridge.dll"))) {
    canCreate = AfxGetProc<CanCreateFn>(module.Get(), "CanCreate");
    getAddress = AfxGetProc<GetAddressFn>(module.Get(), "GetAddress");
}

namespace {

BOOL CALLBACK CollectContainer(HWND window, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // EnumWindows reports other processes' windows too, so the process id must match before the
    // class name counts.
    if (process == GetCurrentProcessId() && ui::ClassName(window) == kHiddenContainerClass)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    // TRUE keeps the enumeration going, so further matches are collected as well.
    return TRUE;
}

}  // namespace

std::vector<HWND> HiddenContainersLeft() {
    std::vector<HWND> found;
    EnumWindows(&CollectContainer, reinterpret_cast<LPARAM>(&found));
    return found;
}

TmAddressRecord FilledRecord(char fill) {
    TmAddressRecord record;
    std::memset(&record, fill, sizeof record);
    return record;
}
