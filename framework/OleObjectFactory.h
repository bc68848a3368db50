#pragma once

#include <windows.h>
#include <ole2.h>
#include <functional>
#include <string>

class CCmdTarget;

// The class factory of one automation class of a local server: its CLSID
// and ProgID, how to make an object, and whether each object needs a
// process of its own (multiple instance) or one process serves them all.
// Factories live as long as the program and list themselves on creation.
class COleObjectFactory : public IClassFactory {
public:
    using Creator = std::function<CCmdTarget*()>;

    COleObjectFactory(REFCLSID clsid, Creator create, bool multiInstance, const std::string& progId,
                      const std::string& displayName = std::string());
    virtual ~COleObjectFactory();
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    // Offers the class to COM clients (CoRegisterClassObject).
    bool Register();
    void Revoke();
    // HKCR\CLSID\{...} with LocalServer32, ProgID (and TypeLib when the
    // program has a type library), HKCR\<ProgID>\CLSID.
    bool UpdateRegistry() const;
    bool Unregister() const;

    static bool RegisterAll();
    static void RevokeAll();
    // Every class, and the program's type library when it has one.
    static bool UpdateRegistryAll();
    static bool UnregisterAll();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    CLSID m_clsid;
    Creator m_create;
    bool m_multiInstance;
    std::string m_progId;
    std::string m_displayName;
    DWORD m_cookie = 0;
};

// The braced text form of a CLSID, "{XXXXXXXX-...}".
std::string AfxClsidText(REFCLSID clsid);
