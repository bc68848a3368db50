#pragma once

#include <windows.h>
#include <oleauto.h>
#include <string>
#include <vector>
#include "framework/OleDispatchDriver.h"
#include "framework/Variant.h"

// Late-bound automation calls by member name, as a script would make them.
// Failures throw CAutomationError with the server's description.
struct CAutomationError {
    std::string message;
};

class CAutomationObject {
public:
    CAutomationObject() = default;

    // A new object of the class.
    static CAutomationObject Create(const std::string& progId);
    // The running object of the class; empty when none runs.
    static CAutomationObject Running(const std::string& progId);

    // The member called with these arguments; the result, VT_EMPTY for none.
    CVariant Call(const wchar_t* name, WORD flags, const std::vector<CVariant>& args = {});
    // The same by dispatch id; what names the member in the error.
    CVariant Call(DISPID id, const std::string& what, WORD flags, const std::vector<CVariant>& args = {});
    CAutomationObject Object(const wchar_t* name, const std::vector<CVariant>& args = {});

    explicit operator bool() const { return static_cast<bool>(m_object); }

private:
    explicit CAutomationObject(CComPtr<IDispatch> dispatch) : m_object(std::move(dispatch)) {}

    COleDispatchDriver m_object;
};
