#pragma once

#include <memory>
#include <string>
#include "outside/wordhost/RtfNode.h"

// Groups nested deeper than this are refused: the tree is walked by
// recursion elsewhere, and real documents stay far below it.
constexpr int kMaxRtfDepth = 400;

struct CRtfParsed {
    std::unique_ptr<CRtfNode> root;
    // What follows the closing brace (line ends, NULs), kept for writing back.
    std::string tail;
};

// Reads a whole document into its tree; throws CRtfFault naming the byte
// where the document goes wrong.
CRtfParsed ReadRtf(const std::string& bytes);
