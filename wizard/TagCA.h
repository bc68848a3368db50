#pragma once

#include "wizard/TagCtl.h"

// "CA": the calendar period of a calendar template, on panel 10. So far the
// tag reads its mode and takes its panel and control ids; the calendar
// controls are not built yet, so its panel stays empty and it saves nothing.
class CTagCA : public CTagFullPanel {
public:
    explicit CTagCA(const std::string& tagText);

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
