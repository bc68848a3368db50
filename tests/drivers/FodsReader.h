#pragma once

#include <map>
#include <string>
#include <vector>

// What a saved spreadsheet file holds, read with a parser of our own
// rather than the host's.
struct FodsPicture {
    double x, y, width, height;  // points
    bool embedded;
};
struct FodsContents {
    std::map<std::string, std::string> cells;  // non-empty text cells, by A1 address
    std::vector<std::string> textBoxes;
    std::vector<FodsPicture> pictures;
};
FodsContents ReadFods(const std::string& path);
