/*
 * Sorts tags into pages by panel number and hands the pages over in order. m_pages owns the pages,
 * while m_shared only points at one of them; that pointer survives later insertions because the
 * vector moves the owning pointers, not the pages.
 */
#include "wizard/PanelSlots.h"

#include "wizard/TagCtl.h"

void CPanelSlots::Place(std::unique_ptr<CTag> tag) {
    const int number = tag->GetPanel();
    auto& pages = m_pages[number - 1];
    if (dynamic_cast<CTagFullPanel*>(tag.get())) {
        pages.push_back(std::make_unique<CPanel>(number));
        pages.back()->AddTag(std::move(tag));
        return;
    }
    CPanel*& shared = m_shared[number - 1];
    if (!shared) {
        pages.push_back(std::make_unique<CPanel>(number));
        shared = pages.back().get();
    }
    shared->AddTag(std::move(tag));
}

void CPanelSlots::PlaceFirst(std::unique_ptr<CTag> tag) {
    const int number = tag->GetPanel();
    auto& pages = m_pages[number - 1];
    pages.insert(pages.begin(), std::make_unique<CPanel>(number));
    pages.front()->AddTag(std::move(tag));
}

std::vector<std::unique_ptr<CPanel>> CPanelSlots::TakePages() {
    std::vector<std::unique_ptr<CPanel>> all;
    for (int i = 0; i < kCount; ++i) {
        for (auto& page : m_pages[i]) all.push_back(std::move(page));
        m_pages[i].clear();
        // The caller owns the shared page now; a pointer left here would send the next run's tags
        // to it.
        m_shared[i] = nullptr;
    }
    return all;
}
