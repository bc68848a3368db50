/*
 * Holds a lock on the server application from each driver object's construction to its
 * destruction, and describes the callable methods in one static map that all driver objects share.
 * Ids follow the map's order from 1, so moving an entry changes what clients call.
 */
#include "drivers/common/TmAppDriverBase.h"

#include "framework/OleLock.h"

CTmAppDriverBase::CTmAppDriverBase() { AfxOleLockApp(); }

CTmAppDriverBase::~CTmAppDriverBase() { AfxOleUnlockApp(); }

long CTmAppDriverBase::GetDriverCaps(long) { return 1; }

const CDispatchMap& CTmAppDriverBase::GetDispatchMap() const {
    // The members are virtual: a call reaches the program's own class.
    static const CDispatchMap map{
        DispMethod(L"CreateTemplate", &CTmAppDriverBase::CreateTemplate),
        DispMethod(L"EditTemplate", &CTmAppDriverBase::EditTemplate),
        DispMethod(L"FillTemplate", &CTmAppDriverBase::FillTemplate),
        DispMethod(L"GetApplicationHwnd", &CTmAppDriverBase::GetApplicationHwnd),
        DispMethod(L"GetTags", &CTmAppDriverBase::GetTags),
        DispMethod(L"GetDriverCaps", &CTmAppDriverBase::GetDriverCaps),
        DispMethod(L"InsertClipArt", &CTmAppDriverBase::InsertClipArt),
    };
    return map;
}
