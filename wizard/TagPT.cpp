/*
 * Puts a static text and a thin rule on the panel that the tag's third field names; nothing is
 * saved and focus is refused. CreateControls works out positions from m_labelX, m_controlX and
 * m_topY, so these must be set by then.
 */
#include "wizard/TagPT.h"

#include <cstdlib>
#include "wizard/DisplayText.h"
#include "wizard/DlgTemplate.h"
#include "wizard/SplitFields.h"

CTagPT::CTagPT(const std::string& tagText) : CTagCtl(tagText, 0) {
    m_textId = TakeControlIds(2);
    m_ruleId = m_textId + 1;
    const auto fields = SplitFields(tagText, 3);
    // A virtual call in a constructor runs CTagPT's own SetText, even when a derived class
    // overrides it.
    SetText(fields[1]);
    m_panel = std::atoi(fields[2].c_str());
}

int CTagPT::CreateControls(CTmDlgTemplate& dlgTemplate) {
    RECT text;
    GetTextRect(text);
    dlgTemplate.AddItem(text.left, text.top, 180, 16, m_textId, WS_GROUP, L"STATIC", m_displayText);
    // The rule ends at m_controlX + 140: with m_labelX 80 and m_controlX 120 it is 180 wide and
    // ends at 260.
    dlgTemplate.AddItem(m_labelX, text.top + 13, 140 + m_controlX - m_labelX, 2, m_ruleId, WS_GROUP | SS_BLACKRECT,
                        L"STATIC", L"");
    return 1;
}

void CTagPT::SaveAnswer(CTmPrivProfile&) {}

int CTagPT::IsLeading() { return 1; }

void CTagPT::ShowControls(HWND dialog, BOOL show) { ShowIds(dialog, show, m_textId, 2); }

BOOL CTagPT::FocusControl(HWND) { return FALSE; }

void CTagPT::InitControls(HWND) {}

int CTagPT::OnCommand(WPARAM, LPARAM) { return 1; }

int CTagPT::GetControlCount() { return 2; }

int CTagPT::GetControlRect(RECT& rect) { return ControlRectAt(rect); }

int CTagPT::GetWidth() { return 180; }

// Leaves room below both controls: the text ends 19 units below m_topY, the rule 18.
int CTagPT::GetHeight() { return 21; }

void CTagPT::CenterControls(HWND dialog, int width) { ShiftControls(dialog, width, m_textId, 2); }

void CTagPT::SetText(const std::string& text) {
    m_promptText = text;
    m_displayText = ToDisplayText(text);
}

int CTagPT::GetTextRect(RECT& rect) {
    rect.left = m_labelX;
    rect.right = m_controlX;
    rect.top = m_topY + 3;
    rect.bottom = rect.top + 16;
    return rect.bottom;
}
