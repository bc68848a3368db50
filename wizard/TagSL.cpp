#include "wizard/TagSL.h"

CTagSL::CTagSL(const std::string& tagText) : CTagEditCtl(tagText, 5, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL) {}

void CTagSL::InitControls(HWND dialog) { SetDlgItemTextA(dialog, m_editId, m_value.c_str()); }

int CTagSL::GetWidth() { return 120; }

int CTagSL::GetHeight() { return 13; }
