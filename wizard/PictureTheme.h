#pragma once

#include <windows.h>
#include <string>

// What a picture theme shows: a metafile resource of the wizard library, or
// a picture file.
struct PictureThemeSource {
    UINT resourceId;   // 0 when the picture is a file
    std::string file;
};

PictureThemeSource ResolvePictureTheme(const std::string& themeName);
