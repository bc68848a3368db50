#include "wizard/TagOrderInfo.h"

#include "wizard/InfoText.h"

// The theme is looked up with the ampersands doubled, as the company is kept.
CTagOrderInfo::CTagOrderInfo(const std::string& company, const std::string& text)
    : CTagInfoPanel(kPanel, DoubleAmpersands(company), DoubleAmpersands(text), DoubleAmpersands(company)) {}
