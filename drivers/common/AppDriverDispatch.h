#pragma once

#include <string>
#include "framework/DispatchMap.h"

// The dispatch interface of CTmAppDriver, the same in every driver program:
// dispatch ids 1 to 7 in this order, with these argument and result types.
template <class Driver>
const CDispatchMap& TmAppDriverDispatchMap() {
    using PathMethod = long (Driver::*)(const std::string&);
    static const CDispatchMap map{
        DispMethod(L"CreateTemplate", static_cast<PathMethod>(&Driver::CreateTemplate)),
        DispMethod(L"EditTemplate", static_cast<PathMethod>(&Driver::EditTemplate)),
        DispMethod(L"FillTemplate", static_cast<PathMethod>(&Driver::FillTemplate)),
        DispMethod(L"GetApplicationHwnd", static_cast<long (Driver::*)()>(&Driver::GetApplicationHwnd)),
        DispMethod(L"GetTags", static_cast<PathMethod>(&Driver::GetTags)),
        DispMethod(L"GetDriverCaps", static_cast<long (Driver::*)(long)>(&Driver::GetDriverCaps)),
        DispMethod(L"InsertClipArt", static_cast<PathMethod>(&Driver::InsertClipArt)),
    };
    return map;
}
