#pragma once

#include <string>
#include "installer/SetupSymbol.h"

// A symbol whose value is read from the registry, from [Reg Symbols].
class CSetupRegSymbol : public CSetupSymbol {
public:
    explicit CSetupRegSymbol(std::string name);

    // The root is named "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER", exactly;
    // any other root, a missing key or an unreadable value leaves the value
    // empty. False when the value stayed empty that way.
    virtual bool ReadValue(const std::string& rootKey, const std::string& subKey, const std::string& valueName);

    // The size of the buffer the value is read into, terminator included.
    static constexpr unsigned kValueBytes = 256;
};
