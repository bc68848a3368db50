#pragma once

#include <vector>
#include "wizard/TagCtl.h"

// "GR": a picture chosen for the template, on a panel of its own: the first
// graphic of a run on panel 8, the next on 9, ... So far the tag reads its
// text and takes its panel and control ids; the panel's controls (the
// picture control among them) are not built yet, so its panel stays empty
// and it saves nothing.
class CTagGR : public CTagFullPanel {
public:
    explicit CTagGR(const std::string& tagText);
    ~CTagGR() override;

    int CreateControls(CTmDlgTemplate& dlgTemplate) override;
    void SaveAnswer(CTmPrivProfile& commandFile) override;
    void InitControls(HWND dialog) override;
    int OnCommand(WPARAM wParam, LPARAM lParam) override;
    int GetControlRect(RECT& rect) override;
    int GetWidth() override;
    int GetHeight() override;

    int GetGraphicNumber() const { return m_graphicNumber; }
    const std::wstring& GetTitle() const { return m_title; }
    const std::vector<std::string>& GetSuggestedFiles() const { return m_suggestedFiles; }
    int GetFirstId() const { return m_firstId; }

private:
    int m_graphicNumber;
    std::wstring m_title;
    std::vector<std::string> m_suggestedFiles;
};
