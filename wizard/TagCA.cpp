#include "wizard/TagCA.h"

#include "wizard/SplitFields.h"

CTagCA::CTagCA(const std::string& tagText) : CTagFullPanel(10) {
    TakeIds(5, 1);  // title, month (the first focus), year, spin, calendar
    m_mode = SplitFields(tagText, 2)[1];
}

int CTagCA::CreateControls(CTmDlgTemplate&) { return 0; }

void CTagCA::SaveAnswer(CTmPrivProfile&) {}

void CTagCA::InitControls(HWND) {}

int CTagCA::OnCommand(WPARAM, LPARAM) { return 1; }

int CTagCA::GetControlRect(RECT& rect) {
    rect = RECT{};
    return 0;
}

int CTagCA::GetWidth() { return 0; }

int CTagCA::GetHeight() { return 0; }
