#pragma once

#include <string>
#include "framework/Dialog.h"

// The window of the scanner source: OK scans, Cancel gives up.
class CScannerDialog : public CDialog {
public:
    explicit CScannerDialog(HWND owner);
};

// The source chooser: the kinds of source in a list, the current one
// selected; OK takes the selected one.
class CSourceDialog : public CDialog {
public:
    CSourceDialog(HWND owner, std::string current);

    const std::string& GetKind() const { return m_kind; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    std::string m_kind;
};
