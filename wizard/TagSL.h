#pragma once

#include "wizard/TagEditCtl.h"

// "SL": a one-line field.
class CTagSL : public CTagEditCtl {
public:
    explicit CTagSL(const std::string& tagText);

    void InitControls(HWND dialog) override;
    int GetWidth() override;
    int GetHeight() override;
};
