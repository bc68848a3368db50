/*
 * Wraps InvokeHelper for the other Excel code: CallMethod returns the plain result, while the
 * other two attach an object result to target and pass on whether there was one.
 */
#include "drivers/excel/ExcelCalls.h"

CVariant CallMethod(COleDispatchDriver& object, DISPID id, const std::vector<CVariant>& args) {
    return object.InvokeHelper(id, DISPATCH_METHOD, args);
}

bool GetObjectProperty(COleDispatchDriver& object, DISPID id, COleDispatchDriver& target,
                       const std::vector<CVariant>& args) {
    return target.AttachDispatchOf(object.InvokeHelper(id, DISPATCH_PROPERTYGET, args));
}

bool CallForObject(COleDispatchDriver& object, DISPID id, COleDispatchDriver& target,
                   const std::vector<CVariant>& args) {
    return target.AttachDispatchOf(CallMethod(object, id, args));
}
