/*
 * Supplies what tags with controls share: placing, showing, focusing and centring them by runs of
 * consecutive ids. The static helpers take a dialog and an id range, and CTagFullPanel applies
 * them to the range it reserved with TakeIds. Positions are kept in dialog units and turned into
 * pixels when a window is moved.
 */
#include "wizard/TagCtl.h"

CTagCtl::CTagCtl(const std::string& tagText, int panel) : CTag(tagText), m_panel(panel) {}

int CTagCtl::GetPanel() { return m_panel; }

// A coordinate of 0 stands for the default of 6 dialog units; topY has no such default.
void CTagCtl::SetPosition(int labelX, int controlX, int topY) {
    m_labelX = labelX == 0 ? 6 : labelX;
    m_controlX = controlX == 0 ? 6 : controlX;
    m_topY = topY;
}

std::string CTagCtl::GetLabel() { return std::string(); }

void CTagCtl::CenterControls(HWND, int) {}

int CTagCtl::ControlRectAt(RECT& rect) {
    rect.left = m_controlX;
    rect.right = m_controlX + GetWidth();
    rect.top = m_topY;
    rect.bottom = m_topY + GetHeight();
    return rect.bottom;
}

void CTagCtl::ShowIds(HWND dialog, BOOL show, int firstId, int count) {
    for (int id = firstId; id < firstId + count; ++id) ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE);
}

BOOL CTagCtl::FocusShown(HWND dialog, int id) {
    // The style, not IsWindowVisible: the dialog itself may not show yet.
    const HWND control = GetDlgItem(dialog, id);
    if (!control || !(GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) || !IsWindowEnabled(control)) return FALSE;
    SetFocus(control);
    return TRUE;
}

void CTagCtl::MoveControls(HWND dialog, int offset, int firstId, int count) {
    // The offset is in dialog units; the window moves in client pixels.
    RECT units{0, 0, offset, 0};
    MapDialogRect(dialog, &units);
    for (int id = firstId; id < firstId + count; ++id) {
        const HWND control = GetDlgItem(dialog, id);
        RECT rect;
        if (!control || !GetWindowRect(control, &rect)) continue;
        // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its
        // parent's client area.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        MoveWindow(control, rect.left + units.right, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
}

void CTagCtl::ShiftControls(HWND dialog, int width, int firstId, int count) {
    // Controls 100 wide in a width of 200 move right by 50. The move starts from where they stand,
    // so a second call shifts them again.
    const int offset = (width - GetWidth()) / 2;
    if (offset <= 0 || count <= 0) return;
    MoveControls(dialog, offset, firstId, count);
}

CTagFullPanel::CTagFullPanel(int panel) : CTagCtl(std::string(), panel) {}

// A derived constructor calls this before the ids are used; until then the count is 0 and showing
// or centring touches nothing.
void CTagFullPanel::TakeIds(int count, int focusOffset) {
    m_controlCount = count;
    m_firstId = TakeControlIds(count);
    m_focusId = m_firstId + focusOffset;
}

void CTagFullPanel::ShowControls(HWND dialog, BOOL show) { ShowIds(dialog, show, m_firstId, m_controlCount); }

BOOL CTagFullPanel::FocusControl(HWND dialog) { return FocusShown(dialog, m_focusId); }

int CTagFullPanel::GetControlCount() { return m_controlCount; }

void CTagFullPanel::CenterControls(HWND dialog, int width) { ShiftControls(dialog, width, m_firstId, m_controlCount); }
