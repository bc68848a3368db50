#pragma once

#include <string>
#include "graphics/PicturePreview.h"
#include "wizard/TagCtl.h"

// The order-information and comments panels: a picture of a theme, a
// heading, a rule and a text. They only inform and write nothing.
class CTagInfoPanel : public CTagFullPanel {
public:
    int CreateControls(CTmDlgTemplate& dlgTemplate) override;
    void SaveAnswer(CTmPrivProfile& commandFile) override;
    void InitControls(HWND dialog) override;
    int OnCommand(WPARAM wParam, LPARAM lParam) override;
    int GetControlRect(RECT& rect) override;
    int GetWidth() override;
    int GetHeight() override;

    const std::wstring& GetHeading() const { return m_heading; }
    const std::wstring& GetBody() const { return m_body; }
    int GetFirstId() const { return m_firstId; }
    CPicturePreview& GetPicture() { return m_picture; }

protected:
    // heading and body with every "&" already doubled; theme: the picture
    // theme's name.
    CTagInfoPanel(int panel, const std::string& heading, const std::string& body, const std::string& theme);

private:
    std::string m_theme;
    std::wstring m_heading;
    std::wstring m_body;
    CPicturePreview m_picture;
};
