#pragma once

#include <windows.h>
#include <cstddef>
#include "framework/Handle.h"

// What each filter supplies to the shared entry points: a picture file's
// bytes turned into an old-style metafile and its bounding rectangle in
// the metafile's units. False (and no metafile) for anything it cannot read.
bool ConvertPicture(const unsigned char* data, size_t size, CMetafile& picture, RECT& bounds);
