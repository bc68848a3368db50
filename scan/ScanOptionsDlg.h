#pragma once

#include <windows.h>
#include <string>
#include "framework/Dialog.h"
#include "scan/Lead.h"

// The scan dialog (resource 130): the bitmap's file name, its colour format
// and the hidden imaging control that acquires and saves the picture.
class CScanOptionsDlg : public CDialog {
public:
    explicit CScanOptionsDlg(HWND parent);

    // After OK: the full path of the bitmap saved.
    const std::string& GetFileName() const { return m_fileName; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    // The controls' values into the members.
    void ReadControls();
    void OnBrowse();
    void OnSelectSource();
    // Acquires one image; false after telling the user why not.
    bool Acquire();

    std::string m_fileName;
    int m_colorFormat = 0;  // the combo box's selection
    CLead m_lead;
};
