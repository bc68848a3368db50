#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "tests/support/ControlCopy.h"

// The address-book control stand-in's class, and its key under HKEY_CLASSES_ROOT.
extern const CLSID kAddressControlClsid;
extern const char kAddressControlKey[];

// A copy of the address-book control stand-in (addressctl.dll) in a folder of
// its own, registered from there for the object's lifetime (the class key put
// back afterwards), with its settings file addressctl.ini and its journal
// addressctl.log beside it. The journal has a line per call the control got,
// such as "create", "put 9 -1", "call 31 -> -1", "call 27 6".
class CAddressControlCopy {
public:
    CAddressControlCopy();

    // Copied and registered.
    bool Ok() const { return m_copy.Ok(); }
    // Writes [Book] File=csvPath into addressctl.ini beside the copy.
    void SetBookFile(const std::string& csvPath);
    void ClearJournal() { m_copy.ClearJournal(); }
    // Every line of the journal, none while there is no journal.
    std::vector<std::string> Journal() const { return m_copy.Journal(); }
    const std::string& Folder() const { return m_copy.Folder(); }
    const std::string& Path() const { return m_copy.Path(); }

private:
    CControlCopy m_copy;
};
