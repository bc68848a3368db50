#pragma once

#include <string>
#include <vector>

// One border of the catalogue: drawn with the glyphs of a border font from
// its start character; its sample is a "METAFILE" resource of fillwizard,
// the alternate-corners variant the next id.
struct BorderRecord {
    std::string name;
    std::string font;
    int startChar = 0;
    int sampleId = 0;
};

// A border set as read: the well-formed entries in key order, and the
// numbers of the entries left out.
struct BorderSet {
    std::vector<BorderRecord> borders;
    std::vector<int> malformed;
};

// "Borders.dat" in the installation folder; empty when the installation
// folder is not known.
std::string BorderCatalogueFile();

// The set's section ("Borders " + set) of the catalogue, values unescaped.
// An entry is "name,font,start character,sample id" with both numbers
// plain decimal digits that fit an int. "Num" counts the entries; a run of
// numbers without a key is reported once, by its first number, so a huge
// "Num" costs one report and no time.
BorderSet ReadBorderSet(const std::string& file, const std::string& set);

// Whether the sample (or its variant) can be a resource id at all.
bool IsSampleResourceId(long long id);
