#pragma once

#include <vector>
#include "framework/OleDispatchDriver.h"
#include "framework/Variant.h"

// Calls on one object of the host, by dispatch id.
CVariant CallMethod(COleDispatchDriver& object, DISPID id, const std::vector<CVariant>& args = {});
// The object a property or method gives, into target; false when it gives
// none.
bool GetObjectProperty(COleDispatchDriver& object, DISPID id, COleDispatchDriver& target,
                       const std::vector<CVariant>& args = {});
bool CallForObject(COleDispatchDriver& object, DISPID id, COleDispatchDriver& target,
                   const std::vector<CVariant>& args = {});
