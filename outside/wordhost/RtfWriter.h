#pragma once

#include <string>
#include "outside/wordhost/RtfNode.h"

// The bytes of a tree: an untouched tree gives back what was read.
std::string WriteRtf(const CRtfNode& root, const std::string& tail);
