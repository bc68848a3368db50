/*
 * Declares the edit-box tag, which leaves GetWidth and GetHeight to derived classes and lets them
 * replace the label, its rectangle and the storing of a value.
 */
#pragma once

#include "wizard/TagCtl.h"

// A label and an edit box whose text is the tag's answer in [Fill].
class CTagEditCtl : public CTagCtl {
public:
    CTagEditCtl(const std::string& tagText, int defaultPanel, DWORD editStyle);

    int CreateControls(CTmDlgTemplate& dlgTemplate) override;
    void SaveAnswer(CTmPrivProfile& commandFile) override;
    void ShowControls(HWND dialog, BOOL show) override;
    BOOL FocusControl(HWND dialog) override;
    void InitControls(HWND dialog) override;
    int OnCommand(WPARAM wParam, LPARAM lParam) override;
    int GetControlCount() override;
    int GetControlRect(RECT& rect) override;
    std::string GetLabel() override;
    void CenterControls(HWND dialog, int width) override;

    virtual void SetLabel(const std::string& fieldName);
    virtual int GetLabelRect(RECT& rect);
    // OnCommand passes typed text through here, so an override sees each change.
    virtual void SetValue(const std::string& value);

    const std::string& GetFieldName() const { return m_fieldName; }
    const std::wstring& GetDisplayLabel() const { return m_displayLabel; }
    const std::string& GetValue() const { return m_value; }
    int GetEditId() const { return m_editId; }
    DWORD GetEditStyle() const { return m_editStyle; }

protected:
    // The name as the tag spells it, which GetLabel returns; the translated text is in
    // m_displayLabel.
    std::string m_fieldName;
    std::string m_value;
    std::wstring m_displayLabel;
    int m_labelId;
    // Equals m_labelId + 1, as the code that handles both controls as one run requires.
    int m_editId;
    DWORD m_editStyle;
};
