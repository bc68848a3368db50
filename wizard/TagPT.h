/*
 * Answers the calls of a control tag for two static controls that take no focus and leave no
 * answer.
 */
#pragma once

#include "wizard/TagCtl.h"

// "PT": a prompt text with a rule under it, leading its panel.
class CTagPT : public CTagCtl {
public:
    explicit CTagPT(const std::string& tagText);

    int CreateControls(CTmDlgTemplate& dlgTemplate) override;
    void SaveAnswer(CTmPrivProfile& commandFile) override;
    int IsLeading() override;
    void ShowControls(HWND dialog, BOOL show) override;
    BOOL FocusControl(HWND dialog) override;
    void InitControls(HWND dialog) override;
    int OnCommand(WPARAM wParam, LPARAM lParam) override;
    int GetControlCount() override;
    int GetControlRect(RECT& rect) override;
    int GetWidth() override;
    int GetHeight() override;
    void CenterControls(HWND dialog, int width) override;

    // Changes the stored texts only: a text set after CreateControls does not reach the dialog.
    virtual void SetText(const std::string& text);
    virtual int GetTextRect(RECT& rect);

    const std::wstring& GetDisplayText() const { return m_displayText; }

private:
    std::string m_promptText;
    std::wstring m_displayText;
    // First of two consecutive ids; ShowControls and CenterControls reach the rule through this id
    // and a count of 2.
    int m_textId;
    int m_ruleId;
};
