#pragma once

#include <windows.h>
#include <string>
#include "framework/Handle.h"

// artpicker.dll from the build, reached only by its exports.
struct ArtPickerLibrary {
    using GetFilterListFn = int(WINAPI*)(char* buffer, int size);
    using OpenGraphicFileFn = int(WINAPI*)(HWND owner, const char* title, int multiple, const char* filter,
                                           int filterIndex, char* buffer, int size);

    ArtPickerLibrary();

    CModule module;
    GetFilterListFn getFilterList = nullptr;
    OpenGraphicFileFn openGraphicFile = nullptr;
};

// The import filter registry, as the exports read it.
constexpr const char* kFiltersKey = "SOFTWARE\\Tallmark Software\\Graphic Import Filters";

// The filter list as apkGetFilterList gives it into a roomy buffer, and
// its result.
struct FilterListResult {
    int result;
    std::string list;
};
FilterListResult GetFilterList(const ArtPickerLibrary& library);
