#include "wizard/Tag.h"

namespace {

constexpr int kFirstControlId = 100;
// Item ids are 16 bits, and 0xFFFF is the id of a static without one.
constexpr int kLastControlId = 0xFFFE;

int nextControlId = kFirstControlId;

}  // namespace

CTag::CTag(const std::string& tagText) : m_tagText(tagText) {}

CTag::~CTag() {
    if (nextControlId > kFirstControlId) --nextControlId;
}

void CTag::ReloadAnswer(HWND, CTmPrivProfile&) {}

int CTag::IsLeading() { return 0; }

int CTag::IsComplete() { return 1; }

int CTag::IsModified() { return m_modified; }

void CTag::SetModified(int modified) { m_modified = modified; }

int CTag::TakeControlIds(int count) {
    // The counter keeps rising over the calls of a long-lived process; ids
    // that would leave the range start again above the buttons' ids.
    if (nextControlId + count - 1 > kLastControlId) nextControlId = kFirstControlId;
    const int first = nextControlId;
    nextControlId += count;
    return first;
}

int CTag::NextControlId() { return nextControlId; }
