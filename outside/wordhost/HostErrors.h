#pragma once

#include <windows.h>
#include <stdexcept>
#include <string>
#include "framework/OleException.h"

// The host's own error numbers, as automation callers find them in
// EXCEPINFO wCode, beside each one's description:
//   1100  no macro of that name
//   1101  a macro failed (its description says why)
//   1102  a file could not be opened or read (document or picture)
//   1103  the member needs an active document and none is open
//   1104  the document could not be saved
//   1105  the host is ending and takes no more calls
//   1106  the host's window could not be made
// A macro that raises its own number (a [Fail] hook, a macro's fault)
// keeps it.
enum : WORD {
    kErrorNoSuchMacro = 1100,
    kErrorMacroFailed = 1101,
    kErrorFile = 1102,
    kErrorNoDocument = 1103,
    kErrorSave = 1104,
    kErrorEnded = 1105,
    kErrorWindow = 1106,
};

[[noreturn]] inline void HostFail(WORD number, const std::string& description) {
    throw COleDispatchException(description, number);
}

// Runs work; a fault of the document engine or of the library becomes the
// automation error number with its text. Automation errors pass as they are.
template <class F>
auto WithHostError(WORD number, F&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const COleDispatchException&) {
        throw;
    } catch (const std::exception& e) {
        HostFail(number, e.what());
    }
}
