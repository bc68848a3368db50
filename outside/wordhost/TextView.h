#pragma once

#include <string>
#include <vector>
#include "outside/wordhost/RtfNode.h"

// Where a character of the visible text was written: a byte range of a text
// node, or a whole node (\'hh, \u, \par, \tab...).
struct CTextPiece {
    CRtfNode* group = nullptr;
    CRtfNode* node = nullptr;
    bool whole = true;
    size_t begin = 0;
    size_t end = 0;
};

struct CTextChar {
    // The character's own place first, then what stood for it for older
    // readers (the fallback \u skips), which goes with it.
    std::vector<CTextPiece> pieces;
    // The \uc in force there, for text written in its place.
    int uc = 1;
};

// The visible text of a document in order (body, headers and footers, field
// results), each character mapped back into the tree. Paragraph ends are
// '\n', \line '\v', \tab '\t', cell ends '\a'. Valid until the tree changes.
struct CTextView {
    std::wstring text;
    std::vector<CTextChar> chars;
};

// The document's code page: its \ansicpg, or 1252.
unsigned DocumentCodePage(const CRtfNode& root);

CTextView BuildTextView(CRtfNode& root);
