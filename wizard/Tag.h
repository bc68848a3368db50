#pragma once

#include <windows.h>
#include <string>

class CTmDlgTemplate;
class CTmPrivProfile;

// One tag of a template: a value the wizard asks for or carries. The wizard
// drives every kind only through these operations.
class CTag {
public:
    explicit CTag(const std::string& tagText);
    virtual ~CTag();
    CTag(const CTag&) = delete;
    CTag& operator=(const CTag&) = delete;

    virtual int CreateControls(CTmDlgTemplate& dlgTemplate) = 0;
    virtual void SaveAnswer(CTmPrivProfile& commandFile) = 0;
    virtual void ReloadAnswer(HWND dialog, CTmPrivProfile& profile);
    virtual int GetPanel() = 0;
    virtual int IsLeading();
    virtual int IsComplete();
    virtual int IsModified();
    virtual void SetModified(int modified);

    const std::string& GetTagText() const { return m_tagText; }

    // The wizard-wide control-id counter: 100 when the library loads, never
    // reset between runs, stepped back by one by each tag's destruction.
    // Ids stay within 100 to 0xFFFE: a run of ids that would go beyond
    // starts at 100 again.
    static int TakeControlIds(int count);
    static int NextControlId();

protected:
    std::string m_tagText;
    int m_modified = 0;
};
