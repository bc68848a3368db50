#pragma once

#include "wizard/TagEditCtl.h"

// A one-field tag text: a field of the letter's recipient, on panel 4.
class CTagRecipient : public CTagEditCtl {
public:
    explicit CTagRecipient(const std::string& tagText);

    int GetWidth() override;
    int GetHeight() override;
};
