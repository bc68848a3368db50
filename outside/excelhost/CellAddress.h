#pragma once

#include <string>

// A rectangle of cells, rows and columns from 1.
struct CCellArea {
    long row1, col1, row2, col2;
    bool Contains(long row, long col) const { return row >= row1 && row <= row2 && col >= col1 && col <= col2; }
};

// Sheets are as wide and as deep as the later hosts' (XFD, 1048576).
constexpr long kMaxRow = 1048576;
constexpr long kMaxCol = 16384;

// "B3", "$B$3", "A1:C4"; false when the text is no such address.
bool ParseA1(const std::string& text, CCellArea& area);
std::string ColumnLetters(long column);
std::string A1(long row, long column);
