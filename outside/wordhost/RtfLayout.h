#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "outside/wordhost/RtfDocument.h"

// The colour's index in the document's \colortbl, added (with the table,
// when there is none) if missing. Index 0 is the table's "auto".
int ColourIndex(CRtfDocument& document, COLORREF colour);

// A single-line page border of widthTwips (1 to 75) on all four sides, in
// the colour, for every section.
void AddPageBorder(CRtfDocument& document, COLORREF colour, int widthTwips);

// A table of text cells with thin borders, columns of equal width, put at
// the character at in a paragraph of its own.
void InsertTable(CRtfDocument& document, size_t at, const std::vector<std::vector<std::wstring>>& rows, long widthTwips);

// The picture file put at the character at, shrunk to maxWidthTwips.
void InsertPicture(CRtfDocument& document, size_t at, const std::string& path, long maxWidthTwips);
