#pragma once

#include "shared/PrivProfile.h"
#include "wizard/TagEditCtl.h"

// A one-field tag text: a field of the letter's recipient, on panel 4. It
// starts with the last recipient's value from da40.ini and gives its value
// back there when the run is finished.
class CTagRecipient : public CTagEditCtl {
public:
    explicit CTagRecipient(const std::string& tagText);

    void SaveAnswer(CTmPrivProfile& commandFile) override;
    // Takes the chosen recipient's value from the profile's [Last Recipient]
    // and shows it; the field is then modified.
    void ReloadAnswer(HWND dialog, CTmPrivProfile& profile) override;
    void InitControls(HWND dialog) override;
    int GetWidth() override;
    int GetHeight() override;

private:
    CTmPrivProfile m_settings;
};
