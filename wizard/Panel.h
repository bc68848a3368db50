#pragma once

#include <windows.h>
#include <memory>
#include <vector>
#include "framework/Object.h"
#include "wizard/Tag.h"

class CTmDlgTemplate;
class CTmPrivProfile;

// One page of the wizard: the tags that name its panel number.
class CPanel : public CObject {
public:
    explicit CPanel(int number);

    // A leading tag goes before all others; the rest keep their order.
    void AddTag(std::unique_ptr<CTag> tag);
    // Places the tags in a label column and a control column.
    void Layout();
    void GetRect(RECT& rect) const { rect = m_rect; }
    void CreateControls(CTmDlgTemplate& dlgTemplate);
    // Shows or hides the tags' controls. Showing gives the focus to the first
    // tag that can take it; TRUE when one did.
    BOOL Show(HWND dialog, BOOL show);
    void InitControls(HWND dialog);
    void CenterControls(HWND dialog, int width);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    void ReloadAnswers(HWND dialog, CTmPrivProfile& profile);
    void SaveAnswers(CTmPrivProfile& commandFile);
    int HasRecipient() const;
    int IsComplete() const;

    int GetNumber() const { return m_number; }
    int GetTagCount() const { return static_cast<int>(m_tags.size()); }
    CTag& GetTag(int index) const { return *m_tags[index]; }

    static constexpr int kRecipientPanel = 4;

private:
    int m_number;
    std::vector<std::unique_ptr<CTag>> m_tags;
    RECT m_rect{};
};
