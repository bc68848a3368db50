#pragma once

#include <windows.h>
#include <ole2.h>
#include <string>

// Owns one VARIANT: cleared on destruction, deep-copied on copy.
class CVariant {
public:
    CVariant() { VariantInit(&m_value); }
    CVariant(long value);
    CVariant(short value);
    CVariant(const std::string& value);
    CVariant(const CVariant& other);
    CVariant& operator=(const CVariant& other);
    ~CVariant() { VariantClear(&m_value); }

    VARIANT* Get() { return &m_value; }
    const VARIANT* Get() const { return &m_value; }
    VARTYPE Type() const { return m_value.vt; }
    // Hands the value over to a caller's VARIANT, leaving this one empty.
    void Detach(VARIANT* target);

    // The value coerced; COleException when it does not convert.
    long ToLong() const;
    std::string ToString() const;

private:
    VARIANT m_value;
};

// An automation string as a narrow (ANSI) string, and back.
std::string AfxNarrow(BSTR text);
BSTR AfxAllocBstr(const std::string& text);
