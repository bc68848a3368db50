#pragma once

#include <string>
#include "graphics/PicturePreview.h"
#include "shared/PrivProfile.h"
#include "wizard/TagCtl.h"

// Panel 12: the offer to open a calculator program over the filled
// document. The path and the choice are remembered in da40.ini [Calculator];
// the command file's [Calculator] "Path" names the program to open, or is
// empty.
class CTagCalculator : public CTagFullPanel {
public:
    CTagCalculator();

    int CreateControls(CTmDlgTemplate& dlgTemplate) override;
    void SaveAnswer(CTmPrivProfile& commandFile) override;
    void InitControls(HWND dialog) override;
    int OnCommand(WPARAM wParam, LPARAM lParam) override;
    int GetControlRect(RECT& rect) override;
    int GetWidth() override;
    int GetHeight() override;

    static constexpr int kPanel = 12;

    const std::string& GetPath() const { return m_path; }
    int GetOpenFlag() const { return m_open; }
    int GetFirstId() const { return m_firstId; }
    int GetPictureId() const { return m_firstId + 6; }
    int GetCheckBoxId() const { return m_firstId + 3; }
    int GetPathBoxId() const { return m_firstId + 4; }
    int GetBrowseId() const { return m_firstId + 5; }
    CPicturePreview& GetPicture() { return m_picture; }

private:
    void Browse(HWND browseButton);

    CTmPrivProfile m_profile;  // da40.ini, with escaping
    std::string m_path;
    int m_open = 1;
    std::wstring m_explanation;
    CPicturePreview m_picture;
};
