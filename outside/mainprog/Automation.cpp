#include "outside/mainprog/Automation.h"

#include <utility>

namespace {

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &wide[0],
                                    static_cast<int>(wide.size())));
    return wide;
}

std::string Narrow(const wchar_t* text) {
    if (!text) return std::string();
    const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], n, nullptr, nullptr);
    return narrow;
}

std::string HresultText(HRESULT result) {
    char text[32];
    wsprintfA(text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

CLSID ClassOf(const std::string& progId) {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(Wide(progId).c_str(), &clsid)))
        throw CAutomationError{"the automation class \"" + progId + "\" is not registered"};
    return clsid;
}

}  // namespace

VARIANT TextArgument(const std::string& text) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(Wide(text).c_str());
    return value;
}

CAutomationObject::~CAutomationObject() {
    if (m_dispatch) m_dispatch->Release();
}

CAutomationObject::CAutomationObject(CAutomationObject&& other) noexcept
    : m_dispatch(std::exchange(other.m_dispatch, nullptr)) {}

CAutomationObject& CAutomationObject::operator=(CAutomationObject&& other) noexcept {
    if (this != &other) {
        if (m_dispatch) m_dispatch->Release();
        m_dispatch = std::exchange(other.m_dispatch, nullptr);
    }
    return *this;
}

CAutomationObject CAutomationObject::Create(const std::string& progId) {
    IDispatch* dispatch = nullptr;
    const HRESULT result =
        CoCreateInstance(ClassOf(progId), nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IDispatch,
                         reinterpret_cast<void**>(&dispatch));
    if (FAILED(result)) throw CAutomationError{"cannot start \"" + progId + "\" (" + HresultText(result) + ")"};
    return CAutomationObject(dispatch);
}

CAutomationObject CAutomationObject::Running(const std::string& progId) {
    IUnknown* unknown = nullptr;
    if (FAILED(GetActiveObject(ClassOf(progId), nullptr, &unknown)))
        throw CAutomationError{"no running \"" + progId + "\" to attach to"};
    IDispatch* dispatch = nullptr;
    const HRESULT result = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    unknown->Release();
    if (FAILED(result)) throw CAutomationError{"the running \"" + progId + "\" takes no automation calls"};
    return CAutomationObject(dispatch);
}

VARIANT CAutomationObject::Call(const wchar_t* name, WORD flags, std::vector<VARIANT> args) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (!m_dispatch || FAILED(m_dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
        for (auto& arg : args) VariantClear(&arg);
        throw CAutomationError{"the object has no member " + Narrow(name)};
    }
    return Invoke(id, Narrow(name), flags, std::move(args));
}

VARIANT CAutomationObject::Invoke(DISPID id, const std::string& what, WORD flags, std::vector<VARIANT> args) {
    // IDispatch takes the arguments last to first.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID named = DISPID_PROPERTYPUT;
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    DISPPARAMS params{reversed.data(), put ? &named : nullptr, static_cast<UINT>(reversed.size()), put ? 1u : 0u};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    const HRESULT hr = m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, &exception, nullptr);
    for (auto& arg : args) VariantClear(&arg);
    if (SUCCEEDED(hr)) return result;
    std::string message = what + " failed";
    if (hr == DISP_E_EXCEPTION && exception.bstrDescription)
        message += ": " + Narrow(exception.bstrDescription);
    else
        message += " (" + HresultText(hr) + ")";
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    throw CAutomationError{message};
}

CAutomationObject CAutomationObject::Object(const wchar_t* name) {
    VARIANT result = Call(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    if (result.vt != VT_DISPATCH || !result.pdispVal) {
        VariantClear(&result);
        throw CAutomationError{"no " + Narrow(name)};
    }
    return CAutomationObject(result.pdispVal);
}

long CAutomationObject::CallWithPath(DISPID id, const std::string& what, const std::string& path) {
    VARIANT result = Invoke(id, what, DISPATCH_METHOD, {TextArgument(path)});
    VARIANT asLong;
    VariantInit(&asLong);
    const long value = SUCCEEDED(VariantChangeType(&asLong, &result, 0, VT_I4)) ? asLong.lVal : 0;
    VariantClear(&result);
    return value;
}
