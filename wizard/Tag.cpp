#include "wizard/Tag.h"

namespace {
int nextControlId = 100;
}

CTag::CTag(const std::string& tagText) : m_tagText(tagText) {}

CTag::~CTag() {
    if (nextControlId > 100) --nextControlId;
}

void CTag::ReloadAnswer(HWND, CTmPrivProfile&) {}

int CTag::IsLeading() { return 0; }

int CTag::IsComplete() { return 1; }

int CTag::IsModified() { return m_modified; }

void CTag::SetModified(int modified) { m_modified = modified; }

int CTag::TakeControlIds(int count) {
    const int first = nextControlId;
    nextControlId += count;
    return first;
}

int CTag::NextControlId() { return nextControlId; }
