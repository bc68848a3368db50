#pragma once

#include <windows.h>
#include <ole2.h>
#include <string>
#include <vector>
#include "framework/Variant.h"

// The client side of an automation object: holds one IDispatch and calls
// its members by dispatch id. Failures raise COleException, or
// COleDispatchException when the server raised an automation exception.
class COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    explicit COleDispatchDriver(IDispatch* dispatch, bool autoRelease = true);
    ~COleDispatchDriver() { ReleaseDispatch(); }
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

    // A new object of the class with this ProgID, from whatever server COM
    // finds for it.
    void CreateDispatch(const std::string& progId);
    void AttachDispatch(IDispatch* dispatch, bool autoRelease = true);
    void ReleaseDispatch();
    // Takes a reference to the object a result holds; false, and nothing
    // attached, when it holds none.
    bool AttachDispatchOf(const CVariant& value);

    // Arguments in the member's order; the result, empty for none.
    CVariant InvokeHelper(DISPID id, WORD flags, const std::vector<CVariant>& args = {});
    CVariant GetProperty(DISPID id);
    void SetProperty(DISPID id, const CVariant& value);

    IDispatch* m_lpDispatch = nullptr;
    bool m_bAutoRelease = true;
};
