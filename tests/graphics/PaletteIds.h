#pragma once

// "METAFILE" resource of the palette test program.
#define IDM_COLOURS 301
