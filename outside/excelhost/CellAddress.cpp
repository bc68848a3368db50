/*
 * Reads A1-style addresses into row and column numbers and writes such numbers back as text.
 * ParseA1 splits at the first colon and has ParseCell read each half, so both ends keep to the
 * same sheet limits. ColumnLetters undoes the letter arithmetic of ParseCell.
 */
#include "outside/excelhost/CellAddress.h"

#include <algorithm>
#include <cctype>

namespace {

bool ParseCell(const std::string& text, long& row, long& col) {
    size_t i = 0;
    if (i < text.size() && text[i] == '$') ++i;
    col = 0;
    const size_t lettersAt = i;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
        // Letters count from 1 to 26 with no zero: AB is 1 * 26 + 2 = 28. The limit is checked at
        // each letter, before a long text can overflow.
        col = col * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
        if (col > kMaxCol) return false;
        ++i;
    }
    if (i == lettersAt) return false;
    if (i < text.size() && text[i] == '$') ++i;
    row = 0;
    const size_t digitsAt = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        row = row * 10 + (text[i] - '0');
        if (row > kMaxRow) return false;
        ++i;
    }
    return i == text.size() && i > digitsAt && row >= 1;
}

}  // namespace

bool ParseA1(const std::string& text, CCellArea& area) {
    const size_t colon = text.find(':');
    if (!ParseCell(text.substr(0, colon), area.row1, area.col1)) return false;
    area.row2 = area.row1;
    area.col2 = area.col1;
    if (colon == std::string::npos) return true;
    long row = 0, col = 0;
    if (!ParseCell(text.substr(colon + 1), row, col)) return false;
    // Corners may come in any order: C4:A1 gives the same area as A1:C4.
    area = {std::min(area.row1, row), std::min(area.col1, col), std::max(area.row1, row), std::max(area.col1, col)};
    return true;
}

std::string ColumnLetters(long column) {
    std::string letters;
    // Taking 1 off first makes up for the missing zero: 28 gives B, then 27 / 26 = 1 gives A.
    for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), char('A' + (column - 1) % 26));
    return letters;
}

std::string A1(long row, long column) { return ColumnLetters(column) + std::to_string(row); }
