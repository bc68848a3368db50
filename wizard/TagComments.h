#pragma once

#include "wizard/TagInfoPanel.h"

// Panel 2: comments and tips on the template, under a title of their own
// or "Comments and Tips:".
class CTagComments : public CTagInfoPanel {
public:
    CTagComments(const std::string& text, const std::string& title, const std::string& graphic);

    static constexpr int kPanel = 2;
};
