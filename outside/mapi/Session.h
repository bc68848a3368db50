/*
 * Declares the session object that a logon hands out for one profile. Its state is the profile's
 * name and a flag that Logoff sets and OpenAddressBook tests. The unsupported methods return at
 * once and leave their output pointers untouched, so callers must look at the result before using
 * an output. Lifetime comes from the base class's reference count, which Logoff does not change:
 * the caller still has to call Release.
 */
#pragma once

#include <string>
#include "outside/mapi/MapiObject.h"

// A logged-on profile: OpenAddressBook and Logoff; everything else answers
// MAPI_E_NO_SUPPORT. After Logoff nothing more opens.
class CSession : public CMapiObject<IMAPISession> {
public:
    explicit CSession(std::string profile) : m_profile(std::move(profile)) {}

    STDMETHOD(GetLastError)(HRESULT, ULONG, LPMAPIERROR*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(GetMsgStoresTable)(ULONG, LPMAPITABLE*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(OpenMsgStore)(ULONG_PTR, ULONG, LPENTRYID, LPCIID, ULONG, LPMDB*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(OpenAddressBook)(ULONG_PTR ulUIParam, LPCIID lpInterface, ULONG ulFlags, LPADRBOOK* lppAdrBook) override;
    STDMETHOD(OpenProfileSection)(LPMAPIUID, LPCIID, ULONG, LPPROFSECT*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(GetStatusTable)(ULONG, LPMAPITABLE*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(OpenEntry)(ULONG, LPENTRYID, LPCIID, ULONG, ULONG*, LPUNKNOWN*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(CompareEntryIDs)(ULONG, LPENTRYID, ULONG, LPENTRYID, ULONG, ULONG*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(Advise)(ULONG, LPENTRYID, ULONG, LPMAPIADVISESINK, ULONG*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(Unadvise)(ULONG) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(MessageOptions)(ULONG_PTR, ULONG, LPTSTR, LPMESSAGE) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(QueryDefaultMessageOpt)(LPTSTR, ULONG, ULONG*, LPSPropValue*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(EnumAdrTypes)(ULONG, ULONG*, LPTSTR**) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(QueryIdentity)(ULONG*, LPENTRYID*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(Logoff)(ULONG_PTR ulUIParam, ULONG ulFlags, ULONG ulReserved) override;
    STDMETHOD(SetDefaultStore)(ULONG, ULONG, LPENTRYID) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(AdminServices)(ULONG, LPSERVICEADMIN*) override { return MAPI_E_NO_SUPPORT; }
    STDMETHOD(ShowForm)(ULONG_PTR, LPMDB, LPMAPIFOLDER, LPCIID, ULONG, LPMESSAGE, ULONG, ULONG, ULONG, ULONG,
                        LPSTR) override {
        return MAPI_E_NO_SUPPORT;
    }
    STDMETHOD(PrepareForm)(LPCIID, LPMESSAGE, ULONG*) override { return MAPI_E_NO_SUPPORT; }

protected:
    // Protected, so outside code cannot delete a session directly; it ends through Release.
    ~CSession() override;
    // Only the session interface is named here, as the base class accepts IUnknown by itself.
    bool Answers(REFIID iid) const override { return IsEqualIID(iid, IID_IMAPISession); }

private:
    // The name, not the file's path: the path is looked up at each OpenAddressBook, so a changed
    // profile entry takes effect at the next open.
    std::string m_profile;
    bool m_loggedOff = false;
};
