#pragma once

#include <string>
#include <vector>
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

// A copy of a stand-in control DLL from bin/ in a folder of its own,
// registered from there (DllRegisterServer) for the object's lifetime; the
// class key under HKEY_CLASSES_ROOT ("CLSID\{...}") is put back afterwards,
// the platform's own registration of the class included. Settings files
// the control reads beside itself go in Folder(), and its journal (the
// DLL's name with ".log") is read from there.
class CControlCopy {
public:
    CControlCopy(const std::string& dllName, const std::string& classKey);

    // Copied and registered.
    bool Ok() const { return m_ok; }
    const std::string& Folder() const { return m_dll.Folder(); }
    const std::string& Path() const { return m_dll.Path(); }
    // Every line of the journal, none while there is no journal.
    std::vector<std::string> Journal() const;
    void ClearJournal() const;

private:
    CTempFile m_dll;
    CRegistrySnapshot m_key;
    std::string m_journal;
    bool m_ok = false;
};
