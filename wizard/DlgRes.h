#pragma once

#include <memory>
#include <string>
#include <vector>
#include "wizard/DlgTemplate.h"
#include "wizard/Panel.h"
#include "wizard/PanelSlots.h"
#include "wizard/Tag.h"

class CTmPrivProfile;

// Everything one wizard run is built from: the panels with their tags, the
// hidden tags and the wizard's size. Owns all of it until Reset.
class CDlgRes {
public:
    // Reads the tag list of a command file. 0 when the file is missing or
    // its tag markup is malformed.
    int Load(const std::string& commandFile, const std::string& templatePath);
    void Reset();

    // The wizard's dialog template: every panel's controls, then the buttons.
    void BuildTemplate();
    const DLGTEMPLATE* GetTemplate() const;

    void InitAllControls(HWND dialog);
    void CenterAllControls(HWND dialog);
    void ApplyRecipient(HWND dialog, CTmPrivProfile& profile);
    // TRUE when showing gave the focus to a control of the panel.
    BOOL ShowPanel(HWND dialog, int index, BOOL show);
    int IsPanelComplete(int index) const;
    int NeedsUserInfo() const;
    int HasRecipient() const;
    // Writes every answer into the user-record file (the command file).
    void SaveAnswers();

    // Back, Next, User Info, Recipient, Done (OK with one panel) and Cancel
    // along the bottom of a wizard of the given width and height in dialog units.
    static void AddButtons(CTmDlgTemplate& dlgTemplate, int width, int height, int panelCount);

    void SetUserRecordFile(const std::string& path) { m_userRecordFile = path; }
    void SetTemplatePath(const std::string& path) { m_templatePath = path; }

    int GetPanelCount() const { return static_cast<int>(m_panels.size()); }
    CPanel& GetPanel(int index) const { return *m_panels[index]; }
    int GetTotalTagCount() const;
    int GetHiddenTagCount() const { return static_cast<int>(m_hiddenTags.size()); }
    CTag& GetHiddenTag(int index) const { return *m_hiddenTags[index]; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::string& GetUserRecordFile() const { return m_userRecordFile; }

private:
    void CreateTags(CTmPrivProfile& commandFile, CPanelSlots& slots);
    void PlaceTag(std::unique_ptr<CTag> tag, int entry, CPanelSlots& slots);
    void ComputeSize();

    std::vector<std::unique_ptr<CPanel>> m_panels;
    std::vector<std::unique_ptr<CTag>> m_hiddenTags;
    std::unique_ptr<CTmDlgTemplate> m_template;
    int m_width = 0;
    int m_height = 0;
    std::string m_userRecordFile;
    std::string m_templatePath;
};
