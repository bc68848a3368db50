/*
 * Takes tag texts apart without touching Excel. Strip removes the brackets from a cell's value,
 * Parse splits what is left into prefix and options, and Classify decides from the opening
 * characters how the tag is filled. Matching is case-sensitive throughout.
 */
#include "drivers/excel/ExcelTag.h"

#include <cstring>

namespace {
bool StartsWith(const std::string& text, const char* start) { return text.compare(0, strlen(start), start) == 0; }

bool EndsWith(const std::string& text, const char* end) {
    const size_t size = strlen(end);
    return text.size() >= size && text.compare(text.size() - size, size, end) == 0;
}

// Kept in step with the prefixes Classify knows; "GR," is no prefix here, so a graphic's fields
// after the first become its options.
size_t PrefixLength(const std::string& text) {
    if (StartsWith(text, "Col:") || StartsWith(text, "Row:")) return 4;
    if (StartsWith(text, "My:")) return 3;
    return 0;
}
}  // namespace

TagKind Classify(const std::string& tagText) {
    if (tagText.empty()) return kTagEmpty;
    if (StartsWith(tagText, "Col:")) return kTagColumnList;
    if (StartsWith(tagText, "Row:")) return kTagRowList;
    if (StartsWith(tagText, "GR,")) return kTagGraphic;
    // Must be tested before the general "My:" case, which would match this text too.
    if (tagText == "My:GraphicLogo") return kTagUserLogo;
    if (StartsWith(tagText, "My:")) return kTagUserField;
    return kTagPlain;
}

CExcelTag Parse(const std::string& tagText) {
    CExcelTag tag;
    tag.text = tagText;
    const size_t prefixLength = PrefixLength(tagText);
    tag.prefix = tagText.substr(0, prefixLength);
    const std::string rest = tagText.substr(prefixLength);
    const size_t comma = rest.find(',');
    // "Col:Items,a,b" gives prefix "Col:" and options "a" and "b"; the name "Items" is not stored,
    // and ListName reads it again from the text.
    if (comma != std::string::npos) tag.options = Split(rest.substr(comma + 1));
    return tag;
}

std::string Strip(const std::string& cellValue) {
    if (cellValue.size() <= 4) return cellValue;
    // "[[Name]]" loses its first two characters, then its last two, leaving "Name". With text
    // before or after the brackets, as in "x[[Name]]", the result is empty.
    std::string text = StartsWith(cellValue, "[[") ? cellValue.substr(2) : std::string();
    return EndsWith(text, "]]") ? text.substr(0, text.size() - 2) : std::string();
}

std::vector<std::string> Split(const std::string& text, size_t minimumCount) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::string piece;
    for (const char c : text) {
        if (c == ',') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Only an empty piece at the very end is dropped: "a,,b," gives "a", "" and "b". Padding comes
    // afterwards, so "GR," with a minimum of 2 gives "GR" and "".
    if (!piece.empty()) pieces.push_back(piece);
    while (pieces.size() < minimumCount) pieces.emplace_back();
    return pieces;
}

bool HasInsertOption(const CExcelTag& tag) { return !tag.options.empty() && tag.options.front() != "i"; }

std::string ListName(const std::string& tagText) {
    const std::string rest = tagText.substr(PrefixLength(tagText));
    // A bare "Col:" leaves nothing to split, and Split then gives no pieces despite the minimum,
    // hence the test for empty.
    const auto pieces = Split(rest, 1);
    return pieces.empty() ? std::string() : pieces.front();
}
