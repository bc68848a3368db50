#pragma once

#include <string>
#include <vector>

// What a tag text asks for; the numbers are the ones the fill relies on.
enum TagKind {
    kTagEmpty = 0,
    kTagPlain = 1,
    kTagRowList = 2,
    kTagColumnList = 3,
    kTagGraphic = 4,
    kTagUserField = 5,
    kTagUserLogo = 6,
};

// One tag occurrence of a workbook: its text and what Parse made of it.
struct CExcelTag {
    std::string text;
    std::string prefix;
    std::vector<std::string> options;
};

TagKind Classify(const std::string& tagText);
CExcelTag Parse(const std::string& tagText);
// A cell's value as a tag text: empty unless the whole value is one tag.
std::string Strip(const std::string& cellValue);
// Comma-separated pieces; a trailing empty piece is dropped, and empty
// pieces are added up to minimumCount (an empty text still gives none).
std::vector<std::string> Split(const std::string& text, size_t minimumCount = 0);

// Whether each list value after the first makes room for itself.
bool HasInsertOption(const CExcelTag& tag);
// The section a "Col:" or "Row:" tag reads its values from.
std::string ListName(const std::string& tagText);
