#pragma once

// "METAFILE" resources of the picture control's test program.
#define IDM_PICTURE_PLACEABLE 301
#define IDM_PICTURE_PLAIN 302
#define IDM_PICTURE_TRUNCATED 303
#define IDM_PICTURE_MISSING 399
