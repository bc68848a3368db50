#pragma once

#include "wizard/TagInfoPanel.h"

// Panel 1: where paper matching the template can be ordered. The company
// is both the heading and the picture theme.
class CTagOrderInfo : public CTagInfoPanel {
public:
    CTagOrderInfo(const std::string& company, const std::string& text);

    static constexpr int kPanel = 1;
};
