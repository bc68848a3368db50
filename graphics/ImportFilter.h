#pragma once

#include <windows.h>
#include <string>
#include "framework/Handle.h"
#include "graphics/PictureStatus.h"

// The filter library registered for the extension of the path's file
// name (from its last dot, at least two characters with the dot): the
// "Path" value of the extension's key of the graphic import filters. A
// value that is no string, empty, unterminated or longer than a path
// counts as missing.
bool FindFilter(const std::string& path, std::string& library);

// One loaded graphic import filter: its module, the preference handle its
// GetFilterInfo gave, and its conversion entry.
class CImportFilter {
public:
    CImportFilter() = default;
    ~CImportFilter() { Unload(); }
    CImportFilter(const CImportFilter&) = delete;
    CImportFilter& operator=(const CImportFilter&) = delete;

    // Keeps the loaded filter when its path is the same (A-Z in either
    // case); otherwise unloads it and loads this one, which must export
    // GetFilterInfo, GetFilterPref and ImportGr and report itself ready.
    // kPictureOk or kPictureFilterFailed (nothing loaded then).
    PictureStatus Load(const std::string& library);
    void Unload();
    bool IsLoaded() const { return static_cast<bool>(m_module); }
    const std::string& LibraryPath() const { return m_library; }

    // The filter's metafile of the file (the caller owns it) and its
    // bounding rectangle; false when nothing is loaded, the path does not
    // fit the filter's file block, or the filter gave no metafile or one
    // whose records are not well formed (that one is deleted).
    bool ImportFile(const std::string& path, HDC dc, CMetafile& out, RECT& bounds);

    using ImportGrFn = int(WINAPI*)(HDC dc, void* fileBlock, void* pictureBlock, HGLOBAL preference);

private:
    std::string m_library;
    CModule m_module;
    CGlobalMemory m_preference;
    ImportGrFn m_import = nullptr;
};
