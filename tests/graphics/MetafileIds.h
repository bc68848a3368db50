#pragma once

// "METAFILE" resources of the metafile test program.
#define IDM_PLAIN 201
#define IDM_PLACEABLE 202
#define IDM_TRUNCATED 203
#define IDM_MISSING 299
