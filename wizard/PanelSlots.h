#pragma once

#include <memory>
#include <vector>
#include "wizard/Panel.h"
#include "wizard/Tag.h"

// The wizard's pages by panel number while a run is loaded. Tags of one
// number share a page, but a full-panel tag (whose controls stand at fixed
// places) always gets a page of its own, so two of them on one number, or
// an information panel and the template's own panel, both stay shown.
class CPanelSlots {
public:
    static constexpr int kCount = 12;

    // The tag's page by its GetPanel, which must be 1 to kCount.
    void Place(std::unique_ptr<CTag> tag);
    // A full-panel tag on a page of its own before the other pages of its
    // number (PlaceFirst) or after them (Place).
    void PlaceFirst(std::unique_ptr<CTag> tag);
    // The pages in ascending panel number, numbers without pages left out.
    std::vector<std::unique_ptr<CPanel>> TakePages();

private:
    std::vector<std::unique_ptr<CPanel>> m_pages[kCount];
    CPanel* m_shared[kCount] = {};  // the page the number's other tags share
};
