#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "framework/Handle.h"
#include "tests/support/TestFiles.h"

// A stand-in filter copied from the build into a temp folder of its own,
// with its own settings file and call log, and loaded there; unloaded
// before the folder goes.
class CFilterCopy {
public:
    // name: "rasterimport.flt" or "metaimport.flt"; settings: the [Filter]
    // lines of its .ini, none when empty.
    explicit CFilterCopy(const std::string& name, const std::string& settings = "");

    bool Loaded() const { return static_cast<bool>(m_module); }
    HMODULE Module() const { return m_module.Get(); }
    const std::string& Path() const { return m_library.Path(); }
    void Unload() { m_module.Reset(); }
    // Sets one [Filter] value of the settings file.
    void Set(const std::string& key, const std::string& value) const;
    // The call log's lines.
    std::vector<std::string> Log() const;

    int GetFilterInfo(HGLOBAL* preference) const;
    // ImportGr on a path: the metafile it gave (none on failure) and the
    // rectangle in the picture block; the result ImportGr returned.
    int Import(const std::string& path, CMetafile& picture, RECT& bounds) const;

private:
    CTempFile m_library;
    CModule m_module;
};

// A picture fixture of tests/outside/fixtures/filters.
std::string FilterFixture(const std::string& name);

// A metafile's records after its header, the end record left out.
struct MetaRecord {
    WORD function;
    std::vector<unsigned char> params;
};
std::vector<MetaRecord> RecordsOf(HMETAFILE picture);

// The metafile played into a white 32-bit DIB of width x height, the
// window being the given rectangle: pixels top-down as 0x00RRGGBB.
std::vector<DWORD> PlayIntoPixels(HMETAFILE picture, const RECT& window, int width, int height);
