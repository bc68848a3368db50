#pragma once

#include "wizard/Tag.h"

// A tag with controls on a wizard panel.
class CTagCtl : public CTag {
public:
    CTagCtl(const std::string& tagText, int panel);

    int GetPanel() override;

    virtual void SetPosition(int labelX, int controlX, int topY);
    virtual void ShowControls(HWND dialog, BOOL show) = 0;
    // Gives the keyboard focus to the tag's input control; FALSE when the
    // tag has none that is shown and enabled.
    virtual BOOL FocusControl(HWND dialog) = 0;
    virtual void InitControls(HWND dialog) = 0;
    virtual int OnCommand(WPARAM wParam, LPARAM lParam) = 0;
    virtual int GetControlCount() = 0;
    virtual int GetControlRect(RECT& rect) = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual std::string GetLabel();
    virtual void CenterControls(HWND dialog, int width);

protected:
    // The rectangle every simple tag's input control takes; returns its bottom.
    int ControlRectAt(RECT& rect);
    static void ShowIds(HWND dialog, BOOL show, int firstId, int count);
    // Focuses the control unless it is hidden or disabled.
    static BOOL FocusShown(HWND dialog, int id);
    // Moves the controls right by the dialog units in offset, keeping their size.
    static void MoveControls(HWND dialog, int offset, int firstId, int count);
    // Centres the controls in the panel's working width.
    void ShiftControls(HWND dialog, int width, int firstId, int count);

    int m_labelX = 0;
    int m_controlX = 0;
    int m_topY = 0;
    int m_panel;
};

// A tag that fills a panel of its own with consecutive control ids.
class CTagFullPanel : public CTagCtl {
public:
    explicit CTagFullPanel(int panel);

    void ShowControls(HWND dialog, BOOL show) override;
    BOOL FocusControl(HWND dialog) override;
    int GetControlCount() override;
    void CenterControls(HWND dialog, int width) override;

protected:
    // Takes the tag's ids; the focus starts on the one at focusOffset.
    void TakeIds(int count, int focusOffset);

    int m_controlCount = 0;
    int m_firstId = 0;
    int m_focusId = 0;
};
