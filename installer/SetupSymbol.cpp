/*
 * Keeps a name and a value as plain text; the getters return copies, so changing a result leaves
 * the symbol as it was.
 */
#include "installer/SetupSymbol.h"

#include <utility>

CSetupSymbol::CSetupSymbol(std::string name, std::string value) : m_name(std::move(name)), m_value(std::move(value)) {}

std::string CSetupSymbol::GetName() const { return m_name; }

void CSetupSymbol::SetName(const std::string& name) { m_name = name; }

std::string CSetupSymbol::GetValue() const { return m_value; }

void CSetupSymbol::SetValue(const std::string& value) { m_value = value; }
