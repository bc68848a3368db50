#pragma once

#include <map>
#include <memory>
#include <string>
#include "installer/SetupSymbol.h"

// The setup script's symbols by name, letter case counting.
class CSetupSymbolTable {
public:
    // Replaces a symbol of the same name.
    void Add(std::unique_ptr<CSetupSymbol> symbol);
    // Null when there is none of that name.
    const CSetupSymbol* Find(const std::string& name) const;

    enum class Expansion { Done, NoBackslash, UnknownSymbol };

    // A destination starting with "$": its first part, up to the first
    // backslash, names a symbol whose value takes the place of that part.
    // Any other destination stays as written. On UnknownSymbol, name is the
    // symbol looked for.
    Expansion Expand(const std::string& destination, std::string& result, std::string& name) const;

private:
    std::map<std::string, std::unique_ptr<CSetupSymbol>> m_symbols;
};
