#pragma once

#include <windows.h>
#include <cstddef>
#include <vector>
#include "framework/Palette.h"

// Bytes of the header that old-style metafile data starts with.
const size_t kMetaHeaderBytes = 18;

// True when the bytes are a metafile header followed by records that each
// lie within them, up to the end record or the bytes' end. Only then are
// the records read.
bool MetafileRecordsChain(const BYTE* bits, size_t size);

// The chain, and every record long enough for what its parameters declare
// (point counts, text lengths, bitmaps, palettes, regions): the player
// reads as far as they say. The old-style pattern brush record, which
// nothing here records, counts as malformed; records of functions the
// player does not know pass.
bool MetafileWellFormed(const BYTE* bits, size_t size);

// What the drawing records of a metafile address and the colours they use.
struct MetafileScan {
    RECT bounds{};           // union of the addressed rectangles, points as one pixel
    bool hasBounds = false;  // some record addressed a non-empty rectangle
    std::vector<COLORREF> colours;  // RGB, distinct, first seen first, at most 256
};

// The records are read from the metafile's bytes; a record too short for
// its parameters is skipped, a broken chain gives an empty scan.
MetafileScan ScanMetafile(HMETAFILE metafile, bool collectColours, bool measureBounds);
MetafileScan ScanMetafileBits(const BYTE* bits, size_t size, bool collectColours, bool measureBounds);

// A palette (version 0x300) of the colours in their order, the first 256
// at most; false, and the palette left as it was, when there are none.
bool BuildPalette(const std::vector<COLORREF>& colours, CPalette& palette);
