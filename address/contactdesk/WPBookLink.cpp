/*
 * Both public calls pass through Load, which looks up the library and its two exports on the first
 * call; later calls only test the two pointers, so a failed first try is remembered and not
 * repeated.
 */
#include "address/contactdesk/WPBookLink.h"

#include "shared/InstallData.h"

bool CTmWPBookLink::Load() {
    if (!m_tried) {
        m_tried = true;
        char path[MAX_PATH] = {};
        CTmInstallData install;
        if (install.GetBridgeLibrary(path, sizeof path)) m_module = AfxLoadModule(path);
        if (m_module) {
            m_canCreate = AfxGetProc<CanCreateFn>(m_module.Get(), "CanCreate");
            m_getAddress = m_canCreate ? AfxGetProc<GetAddressFn>(m_module.Get(), "GetAddress") : nullptr;
        }
    }
    return m_canCreate && m_getAddress;
}

int CTmWPBookLink::CanCreate() { return Load() ? m_canCreate() : 0; }

int CTmWPBookLink::GetAddress(HWND parent, TmAddressRecord* record) {
    return Load() ? m_getAddress(parent, record) : 0;
}
