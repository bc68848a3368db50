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
    // Wide text whole: the ANSI forms lose what the code page lacks.
    CVariant(const std::wstring& value);
    CVariant(const CVariant& other);
    // Typed values that a plain constructor would make ambiguous.
    static CVariant FromBool(bool value);
    static CVariant FromDouble(double value);
    // Takes a reference of its own; a null object is an automation "Nothing".
    static CVariant FromDispatch(IDispatch* object);
    // The value of an omitted optional argument.
    static CVariant Missing();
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
    std::wstring ToWideString() const;
    double ToDouble() const;
    bool ToBool() const;
    // The object held, without a reference of its own; null for Nothing.
    // COleException when the value is not an object.
    IDispatch* ToDispatch() const;
    bool IsMissing() const { return m_value.vt == VT_ERROR && m_value.scode == DISP_E_PARAMNOTFOUND; }

private:
    VARIANT m_value;
};
