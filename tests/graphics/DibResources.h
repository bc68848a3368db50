#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "framework/Handle.h"
#include "framework/WinApp.h"
#include "tests/support/TestFiles.h"

// A library of "DIB" resources written for a test, the first with id
// kFirstId, and the resource module of the code under test while it lives:
// CDIB::Load reads bitmaps from it as it reads them from the wizard library.
class CDibResources {
public:
    static constexpr UINT kFirstId = 1;

    // An empty entry is left out: no resource has that id.
    explicit CDibResources(const std::vector<std::string>& files);
    CDibResources(const CDibResources&) = delete;
    CDibResources& operator=(const CDibResources&) = delete;

    // Null, with a reason in Error(), when the library could not be made.
    HMODULE Module() const { return m_module.Get(); }
    const std::string& Error() const { return m_error; }
    // Where the resource's bytes lie in the loaded library.
    const BYTE* Bytes(UINT id) const;

private:
    CTempFile m_file{"dibs.dll"};
    CModule m_module;
    CWinApp m_app{"DIB resources"};
    std::string m_error;
};
