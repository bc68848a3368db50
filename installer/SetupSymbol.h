#pragma once

#include <string>

// One name of the setup script's symbol table with its fixed value, from
// [Symbols] or built in.
class CSetupSymbol {
public:
    CSetupSymbol() = default;
    CSetupSymbol(std::string name, std::string value);

    virtual std::string GetName() const;
    virtual void SetName(const std::string& name);
    virtual std::string GetValue() const;
    virtual void SetValue(const std::string& value);
    virtual ~CSetupSymbol() = default;

private:
    std::string m_name;
    std::string m_value;
};
