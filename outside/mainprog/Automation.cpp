/*
 * Makes late-bound COM calls through one wrapped IDispatch and turns OLE exceptions and failed
 * results into CAutomationError. Create and Running yield the object; Call by name looks up the
 * dispatch id and hands over to Call by id; Object wraps a result that is itself an object.
 * Running gives an empty object when the class is not registered or does not run, so its result
 * has to be tested before a call.
 */
#include "outside/mainprog/Automation.h"

#include "framework/OleException.h"
#include "framework/Text.h"

namespace {

std::string HresultText(HRESULT result) {
    // The text takes ten characters and a terminator, as in 0x80020009.
    char text[32];
    wsprintfA(text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

CLSID ClassOf(const std::string& progId) {
    try {
        return AfxClsidFromProgId(progId);
    } catch (const COleException&) {
        throw CAutomationError{"the automation class \"" + progId + "\" is not registered"};
    }
}

}  // namespace

CAutomationObject CAutomationObject::Create(const std::string& progId) {
    CComPtr<IDispatch> dispatch;
    // The class may live in its own process or in a DLL; either kind of server is accepted.
    const HRESULT result = CoCreateInstance(ClassOf(progId), nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER,
                                            IID_IDispatch, dispatch.OutVoid());
    if (FAILED(result)) throw CAutomationError{"cannot start \"" + progId + "\" (" + HresultText(result) + ")"};
    return CAutomationObject(std::move(dispatch));
}

CAutomationObject CAutomationObject::Running(const std::string& progId) {
    CLSID clsid;
    try {
        clsid = AfxClsidFromProgId(progId);
    } catch (const COleException&) {
        return CAutomationObject();  // a class not registered has no running object
    }
    CComPtr<IDispatch> dispatch;
    const HRESULT result = AfxGetActiveDispatch(clsid, dispatch);
    if (result == E_NOINTERFACE) throw CAutomationError{"the running \"" + progId + "\" takes no automation calls"};
    if (FAILED(result)) return CAutomationObject();
    return CAutomationObject(std::move(dispatch));
}

CVariant CAutomationObject::Call(const wchar_t* name, WORD flags, const std::vector<CVariant>& args) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    IDispatch* dispatch = m_object.GetDispatch();
    // An empty object has no dispatch pointer and ends in the same error as an unknown member
    // name.
    if (!dispatch || FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
        throw CAutomationError{"the object has no member " + AfxNarrow(name)};
    return Call(id, AfxNarrow(name), flags, args);
}

CVariant CAutomationObject::Call(DISPID id, const std::string& what, WORD flags, const std::vector<CVariant>& args) {
    try {
        return m_object.InvokeHelper(id, flags, args);
    } catch (const COleDispatchException& error) {
        // The server's own description goes first; without one the text ends in DISP_E_EXCEPTION,
        // "(0x80020009)".
        throw CAutomationError{what + " failed" +
                               (error.m_strDescription.empty() ? " (" + HresultText(DISP_E_EXCEPTION) + ")"
                                                               : ": " + error.m_strDescription)};
    } catch (const COleException& error) {
        throw CAutomationError{what + " failed (" + HresultText(error.m_sc) + ")"};
    }
}

CAutomationObject CAutomationObject::Object(const wchar_t* name, const std::vector<CVariant>& args) {
    CAutomationObject object;
    // Both flags are passed, as automation servers may offer such a member as a property or as a
    // method. A result that cannot be attached throws, so the object returned is not empty.
    if (!object.m_object.AttachDispatchOf(Call(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args)))
        throw CAutomationError{"no " + AfxNarrow(name)};
    return object;
}
