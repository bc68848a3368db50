#pragma once

#include <windows.h>
#include <string>
#include "tests/support/RegistrySnapshot.h"

// The messaging profiles key the MAPI32.DLL stand-in reads (under HKEY_CURRENT_USER):
// value "DefaultProfile" names the default, one subkey per profile with value
// "AddressFile" (the full path of a vCard file).
extern const char kMapiProfilesKey[];

// The MAPI32.DLL stand-in from bin/ laid into the system folder for the
// object's lifetime, the file it replaces (Wine's own) put back afterwards; the
// mapi32 DLL override ("native,builtin") set meanwhile: without it Wine loads
// its built-in mapi32 even with the stand-in's file in the system folder.
//
// The profiles key is saved and emptied at construction (present, no
// profiles: MAPIInitialize succeeds, every logon fails) and put back at
// destruction.
//
// Under Wine a DLL a process holds loaded can be neither written over nor
// deleted, only renamed; the stand-in moves such a file aside when it must.
// Still: create the stand-in before anything in this process loads
// MAPI32.DLL (directly or through a DLL that imports it; a process keeps the
// MAPI32.DLL it loaded first) and free every such module before the stand-in
// goes, i.e. declare the CMapiStandIn before the CModule.
class CMapiStandIn {
public:
    CMapiStandIn();
    ~CMapiStandIn();
    CMapiStandIn(const CMapiStandIn&) = delete;
    CMapiStandIn& operator=(const CMapiStandIn&) = delete;

    // The stand-in is in the system folder.
    bool Ok() const { return m_ok; }
    // Its path there.
    const std::string& Path() const { return m_path; }

    // Adds (or replaces) a profile naming a vCard file.
    void AddProfile(const std::string& name, const std::string& vcardPath);
    // Names the default profile (need not exist: a default naming no profile).
    void SetDefaultProfile(const std::string& name);
    // Removes the profiles key altogether: MAPI is "not installed" and
    // MAPIInitialize fails with MAPI_E_NOT_INITIALIZED.
    void RemoveProfiles();

private:
    std::string m_path;
    std::string m_saved;    // the replaced file's bytes
    bool m_existed = false;
    bool m_ok = false;
    CRegistryValueSnapshot m_override;
    CRegistrySnapshot m_profiles;
};
