#pragma once

#include <windows.h>
#include <oleauto.h>
#include <string>
#include <vector>

// Late-bound automation calls by member name, as a script would make them.
// Failures throw CAutomationError with the server's description.
struct CAutomationError {
    std::string message;
};

class CAutomationObject {
public:
    CAutomationObject() = default;
    explicit CAutomationObject(IDispatch* dispatch) : m_dispatch(dispatch) {}
    ~CAutomationObject();
    CAutomationObject(CAutomationObject&& other) noexcept;
    CAutomationObject& operator=(CAutomationObject&& other) noexcept;
    CAutomationObject(const CAutomationObject&) = delete;
    CAutomationObject& operator=(const CAutomationObject&) = delete;

    // A new object of the class, or the running one.
    static CAutomationObject Create(const std::string& progId);
    static CAutomationObject Running(const std::string& progId);

    // The member called with these arguments; the result, VT_EMPTY for none.
    VARIANT Call(const wchar_t* name, WORD flags, std::vector<VARIANT> args = {});
    CAutomationObject Object(const wchar_t* name);
    // A method by dispatch id with one text argument, its long result; what
    // names it in the error.
    long CallWithPath(DISPID id, const std::string& what, const std::string& path);

    explicit operator bool() const { return m_dispatch != nullptr; }

private:
    VARIANT Invoke(DISPID id, const std::string& what, WORD flags, std::vector<VARIANT> args);

    IDispatch* m_dispatch = nullptr;
};

VARIANT TextArgument(const std::string& text);
