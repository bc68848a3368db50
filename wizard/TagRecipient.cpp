#include "wizard/TagRecipient.h"

CTagRecipient::CTagRecipient(const std::string& tagText)
    : CTagEditCtl(tagText, 4, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL) {
    SetLabel(tagText);
}

int CTagRecipient::GetWidth() { return 120; }

int CTagRecipient::GetHeight() { return 13; }
