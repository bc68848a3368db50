#pragma once

#include <windows.h>
#include "address/TmAddressRecord.h"
#include "framework/Handle.h"
#include "framework/Object.h"

// The link to cardbridge, the bridge to the other book's own control:
// loaded from the shared folder on first use, at most once per link, and
// freed with the link. A failed step makes the link unusable (0), without
// a message.
class CTmWPBookLink : public CObject {
public:
    // Nonzero when cardbridge loads and says its control can be made.
    int CanCreate();
    // cardbridge's address dialog; 0 when nothing was chosen or the
    // link is unusable.
    int GetAddress(HWND parent, TmAddressRecord* record);

private:
    using CanCreateFn = int(__cdecl*)();
    using GetAddressFn = int(__cdecl*)(HWND, TmAddressRecord*);

    bool Load();

    bool m_tried = false;
    CModule m_module;
    CanCreateFn m_canCreate = nullptr;
    GetAddressFn m_getAddress = nullptr;
};
