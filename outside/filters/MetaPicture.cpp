// The metafile filter's conversion: a checked WMF file's metafile as it is.
#include <windows.h>
#include "outside/filters/Converter.h"
#include "outside/filters/MetafileCheck.h"

bool ConvertPicture(const unsigned char* data, size_t size, CMetafile& picture, RECT& bounds) {
    MetafileBytes found;
    if (!CheckMetafileBytes(data, size, found)) return false;
    picture.Reset(SetMetaFileBitsEx(static_cast<UINT>(found.size), data + found.offset));
    if (!picture) return false;
    bounds = found.bounds;
    return true;
}
