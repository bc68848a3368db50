/*
 * Builds a panel that only informs from four controls with consecutive ids and shows a themed
 * picture in the first. The constructor converts heading and body and takes the ids,
 * CreateControls puts the controls in the dialog template, and InitControls attaches the picture
 * once the dialog exists.
 */
#include "wizard/TagInfoPanel.h"

#include "framework/Resources.h"
#include "wizard/DlgTemplate.h"
#include "wizard/InfoText.h"
#include "wizard/PictureTheme.h"

namespace {

// The panel's rectangle in dialog units: it ends at 30 + 100 = 130, where the body control, 65 +
// 65, has to end too.
constexpr int kLeft = 80;
constexpr int kTop = 30;
constexpr int kWidth = 180;
constexpr int kHeight = 100;

}  // namespace

CTagInfoPanel::CTagInfoPanel(int panel, const std::string& heading, const std::string& body, const std::string& theme)
    : CTagFullPanel(panel), m_theme(theme), m_heading(ToPanelText(heading, 255)), m_body(ToPanelText(body, 1023)) {
    TakeIds(4, 1);  // picture, heading (the focus), rule, body
}

int CTagInfoPanel::CreateControls(CTmDlgTemplate& dlgTemplate) {
    dlgTemplate.AddItem(200, 5, 60, 40, m_firstId, WS_DISABLED | BS_OWNERDRAW, L"BUTTON", L"");
    dlgTemplate.AddItem(80, 45, 180, 8, m_firstId + 1, WS_GROUP, L"STATIC", m_heading);
    dlgTemplate.AddItem(80, 58, 180, 2, m_firstId + 2, WS_GROUP | SS_BLACKRECT, L"STATIC", L"");
    // Ends with the panel at 130: the 100 units a body of its own would
    // take run over the button row.
    dlgTemplate.AddItem(80, 65, 180, 65, m_firstId + 3, WS_GROUP, L"STATIC", m_body);
    return 4;
}

void CTagInfoPanel::SaveAnswer(CTmPrivProfile&) {}

void CTagInfoPanel::InitControls(HWND dialog) {
    m_picture.Attach(m_firstId, dialog, 0x113, TRUE);
    m_picture.SetStyle(0);  // no frame, no caption
    // A nonzero resource id picks a picture from the program's resources; otherwise the theme
    // resolves to a picture file.
    const PictureThemeSource source = ResolvePictureTheme(m_theme);
    if (source.resourceId)
        m_picture.LoadResourcePicture(source.resourceId, AfxGetResourceHandle());
    else
        m_picture.LoadFile(source.file);
}

int CTagInfoPanel::OnCommand(WPARAM, LPARAM) { return 1; }

int CTagInfoPanel::GetControlRect(RECT& rect) {
    rect = RECT{kLeft, kTop, kLeft + kWidth, kTop + kHeight};
    return rect.bottom;
}

int CTagInfoPanel::GetWidth() { return kWidth; }

int CTagInfoPanel::GetHeight() { return kHeight; }
