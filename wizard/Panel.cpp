#include "wizard/Panel.h"

CPanel::CPanel(int number) : m_number(number) {}

void CPanel::AddTag(std::unique_ptr<CTag> tag) {
    if (tag->IsLeading())
        m_tags.insert(m_tags.begin(), std::move(tag));
    else
        m_tags.push_back(std::move(tag));
}
