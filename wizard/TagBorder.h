#pragma once

#include <string>
#include <vector>
#include "graphics/PicturePreview.h"
#include "wizard/BorderCatalogue.h"
#include "wizard/ColorPick.h"
#include "wizard/TagCtl.h"

// The border panel (11) of a template whose information names a border
// set: the set's borders from the catalogue, a preview of the chosen one,
// alternate corners and the colour. Saves [Borders] when a border was
// loaded, nothing otherwise.
class CTagBorder : public CTagFullPanel {
public:
    CTagBorder(const std::string& borderSet, const std::string& defaultBorder);

    int CreateControls(CTmDlgTemplate& dlgTemplate) override;
    void SaveAnswer(CTmPrivProfile& commandFile) override;
    void InitControls(HWND dialog) override;
    int OnCommand(WPARAM wParam, LPARAM lParam) override;
    int GetControlRect(RECT& rect) override;
    int GetWidth() override;
    int GetHeight() override;

    int GetFirstId() const { return m_firstId; }

private:
    // The preview, able to show "Sample not available." for an id that can
    // be no resource id at all, without looking it up.
    class CBorderPreview : public CPicturePreview {
    public:
        void ShowUnavailable();
    };

    int TitleId() const { return m_firstId; }
    int ListId() const { return m_firstId + 1; }
    int PreviewId() const { return m_firstId + 2; }
    int AlternateId() const { return m_firstId + 3; }
    int ColorLabelId() const { return m_firstId + 4; }
    int ColorPickId() const { return m_firstId + 5; }

    // The list item the panel starts on: the default by exact name (A-Z
    // case ignored), else the list's own prefix search for it, else the first.
    int StartingItem(HWND list) const;
    // The selected item's record becomes the selected border.
    void TakeSelection(HWND list);
    void ShowSample();

    std::string m_borderSet;
    std::string m_defaultBorder;
    std::wstring m_title;
    // The records of the list's items; item data is an index into them.
    std::vector<BorderRecord> m_borders;
    int m_selected = -1;
    int m_alternate = 0;
    CBorderPreview m_preview;
    CColorPick m_colorPick;
};
