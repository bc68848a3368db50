#include "wizard/TagGR.h"

#include <cstdlib>
#include "wizard/DisplayText.h"
#include "wizard/SplitFields.h"

namespace {
int liveGraphics = 0;
}

CTagGR::CTagGR(const std::string& tagText) : CTagFullPanel(8 + liveGraphics) {
    ++liveGraphics;
    TakeIds(8, 1);  // title, list (the first focus), preview, label, path, three buttons
    const auto fields = SplitFields(tagText, 4);
    m_graphicNumber = std::atoi(fields[1].c_str());
    if (m_graphicNumber == 0) m_graphicNumber = liveGraphics;
    m_title = ToDisplayText(fields[3]);
    for (size_t i = 4; i < fields.size(); ++i) {
        std::string name = fields[i];
        if (name.find('.') == std::string::npos) name += ".wmf";
        m_suggestedFiles.push_back(name);
    }
}

CTagGR::~CTagGR() { --liveGraphics; }

int CTagGR::CreateControls(CTmDlgTemplate&) { return 0; }

void CTagGR::SaveAnswer(CTmPrivProfile&) {}

void CTagGR::InitControls(HWND) {}

int CTagGR::OnCommand(WPARAM, LPARAM) { return 1; }

int CTagGR::GetControlRect(RECT& rect) {
    rect = RECT{};
    return 0;
}

int CTagGR::GetWidth() { return 0; }

int CTagGR::GetHeight() { return 0; }
