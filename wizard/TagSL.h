#pragma once

#include "wizard/TagEditCtl.h"

// "SL": a one-line field. A field named like an invoice number, a purchase
// order number or the tax rate remembers its value on this machine.
class CTagSL : public CTagEditCtl {
public:
    explicit CTagSL(const std::string& tagText);

    void SaveAnswer(CTmPrivProfile& commandFile) override;
    void InitControls(HWND dialog) override;
    int GetWidth() override;
    int GetHeight() override;

    int IsNumber() const { return m_number; }
    const std::string& GetNumberKey() const { return m_numberKey; }

private:
    int m_number = 0;
    std::string m_numberKey;
};
