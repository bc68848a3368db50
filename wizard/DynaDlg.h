#pragma once

#include <memory>
#include "framework/Dialog.h"
#include "graphics/DialogSprite.h"
#include "graphics/DibPalette.h"
#include "wizard/DlgRes.h"

// The wizard: one panel at a time, Back and Next between them, Done saving
// every answer, Cancel saving nothing; the side picture on the left.
class CDynaDlg : public CDialog {
public:
    CDynaDlg(CDlgRes& resources, HWND parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void PreparePicture();
    void GoToPanel(int index);
    // Moves the focus to the first tab stop when it is on no shown and
    // enabled control of the dialog.
    void KeepFocusUsable();
    void OnBack();
    void OnNext();
    void OnUserInfo();
    void OnRecipient();
    void OnPaint();
    // Paints the side picture's part the paint asks for, and ends the paint.
    void PaintPicture();
    // Realises the picture palette; TRUE when an entry changed.
    BOOL RealizePicturePalette();

    CDlgRes* m_resources;
    CDibPalette m_palette;
    int m_currentPanel = 0;
    int m_panelCount;
    std::unique_ptr<CDialogSprite> m_composed;
    std::unique_ptr<CDialogSprite> m_source;
    int m_firstPaint = 1;
};
