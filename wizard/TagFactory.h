#pragma once

#include <memory>
#include <string>
#include "wizard/Tag.h"

// Maps a tag text to its kind of tag.
class CTagFactory {
public:
    // Null for a text that names no kind of tag.
    std::unique_ptr<CTag> CreateTag(const std::string& tagText) const;
};
