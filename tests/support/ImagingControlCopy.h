#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "tests/support/ControlCopy.h"

// The imaging control stand-in's class, and its key under HKEY_CLASSES_ROOT.
extern const CLSID kImagingControlClsid;
extern const char kImagingControlKey[];

// A copy of the imaging control stand-in in a folder of its own, registered
// from there for the object's lifetime (the class key put back afterwards),
// with its settings file and journal beside it.
class CImagingControlCopy {
public:
    // settings: the lines of the [Source] section, such as "Kind=testcard".
    explicit CImagingControlCopy(const std::string& settings);

    // Copied and registered.
    bool Ok() const { return m_copy.Ok(); }
    void SetSource(const std::string& settings);
    void ClearJournal() { m_copy.ClearJournal(); }
    // Every line of the journal, none while there is no journal.
    std::vector<std::string> Journal() const { return m_copy.Journal(); }
    const std::string& Folder() const { return m_copy.Folder(); }
    const std::string& Path() const { return m_copy.Path(); }

private:
    CControlCopy m_copy;
};
