/*
 * Owns symbols in a map and puts a symbol's value in place of a destination's leading "$" part. A
 * pointer from Find lasts only until that symbol is replaced or the table ends.
 */
#include "installer/SymbolTable.h"

void CSetupSymbolTable::Add(std::unique_ptr<CSetupSymbol> symbol) {
    const std::string name = symbol->GetName();
    m_symbols[name] = std::move(symbol);
}

const CSetupSymbol* CSetupSymbolTable::Find(const std::string& name) const {
    const auto found = m_symbols.find(name);
    return found == m_symbols.end() ? nullptr : found->second.get();
}

CSetupSymbolTable::Expansion CSetupSymbolTable::Expand(const std::string& destination, std::string& result,
                                                       std::string& name) const {
    result = destination;
    name.clear();
    if (destination.empty() || destination[0] != '$') return Expansion::Done;
    const size_t backslash = destination.find('\\');
    if (backslash == std::string::npos) return Expansion::NoBackslash;
    name = destination.substr(0, backslash);
    const CSetupSymbol* symbol = Find(name);
    if (!symbol) return Expansion::UnknownSymbol;
    // The backslash stays with the rest: "$Dir\a.txt" with the value "C:\T" gives "C:\T\a.txt".
    result = symbol->GetValue() + destination.substr(backslash);
    return Expansion::Done;
}
