#pragma once

#include "wizard/TagCtl.h"

// "CA": the calendar period of a calendar template, on panel 10.
class CTagCA : public CTagFullPanel {
public:
    explicit CTagCA(const std::string& tagText);

    // The calendar panel is built with the calendar controls.
    int CreateControls(CTmDlgTemplate& dlgTemplate) override;
    void SaveAnswer(CTmPrivProfile& commandFile) override;
    void InitControls(HWND dialog) override;
    int OnCommand(WPARAM wParam, LPARAM lParam) override;
    int GetControlRect(RECT& rect) override;
    int GetWidth() override;
    int GetHeight() override;

    const std::string& GetMode() const { return m_mode; }
    int GetFirstId() const { return m_firstId; }

private:
    std::string m_mode;
};
