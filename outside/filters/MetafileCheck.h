#pragma once

#include <windows.h>
#include <cstddef>

// Where the metafile lies in a WMF file's bytes, and its rectangle.
struct MetafileBytes {
    size_t offset = 0;  // 22 after a placeable header, else 0
    size_t size = 0;    // the header's own count of the metafile's bytes
    RECT bounds{};      // the placeable header's rectangle; all zero without one
};

// Checks the header and the whole record chain (each record inside the
// metafile, pictures carried in records inside their record, an end
// record) before anything plays the bytes. False for anything short,
// lying or malformed.
bool CheckMetafileBytes(const unsigned char* data, size_t size, MetafileBytes& out);
