#pragma once

#include <windows.h>
#include <cstddef>
#include "framework/Handle.h"
#include "graphics/PictureStatus.h"

// Metafile bytes, with or without the placeable header, made into a
// metafile handle. The extents are the placeable header's rectangle, or
// all zero without one. Data that is short, claims more than it holds or
// whose records are not well formed (MetafileWellFormed) gives
// kPictureNoPicture and no handle.
PictureStatus MetafileFromBytes(const BYTE* data, size_t size, CMetafile& out, RECT& extents);

// The "METAFILE" resource with this id of the module, as above.
PictureStatus LoadMetafileResource(HMODULE module, UINT id, CMetafile& out, RECT& extents);
