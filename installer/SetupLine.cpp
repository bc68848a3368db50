/*
 * Cuts at commas from left to right, then pads. With two fields expected, "a," gives "a" and an
 * empty field, while "a,b,c" gives three, so callers can notice surplus fields.
 */
#include "installer/SetupLine.h"

std::vector<std::string> TmSplitSetupLine(const std::string& line, size_t expected) {
    std::vector<std::string> fields;
    if (line.empty()) return fields;
    size_t start = 0;
    for (size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    if (start < line.size()) fields.push_back(line.substr(start));
    if (fields.size() < expected) fields.resize(expected);
    return fields;
}
