/*
 * Maps a picture file's extension to the number passed to Excel's picture insert.
 */
#include "drivers/excel/ConverterTable.h"

#include <cstdlib>
#include <map>

namespace {
const std::map<std::string, long>& Table() {
    static const std::map<std::string, long> table{
        {".bmp", 1}, {".wmf", 2}, {".wpg", 3},  {".drw", 4},  {".dxf", 5},  {".hgl", 6},  {".cgm", 7},
        {".eps", 8}, {".tif", 9}, {".pcx", 10}, {".pic", 11}, {".plt", 12}, {".pct", 13},
    };
    return table;
}
}  // namespace

long ConverterFor(const std::string& path) {
    char extension[256] = {};
    // The extension comes with its dot, as the table's keys have it: "Logo.BMP" gives ".BMP", then
    // ".bmp" and 1. A path without one gives an empty key, hence -1.
    _splitpath(path.c_str(), nullptr, nullptr, nullptr, extension);
    std::string key = extension;
    // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
    // cast.
    for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    const auto found = Table().find(key);
    return found == Table().end() ? -1 : found->second;
}
