/*
 * Builds the text addresses by which the cell fill asks Excel for one cell.
 */
#include "drivers/excel/A1Address.h"

std::string ColumnLetters(long column) {
    std::string letters;
    // Taking 1 off first lets Z end a round: 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A", so
    // "AB".
    for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

std::string A1Address(long row, long column) { return ColumnLetters(column) + std::to_string(row); }
