#pragma once

#include <memory>
#include <vector>
#include "framework/Object.h"
#include "wizard/Tag.h"

// One page of the wizard: the tags that name its panel number.
class CPanel : public CObject {
public:
    explicit CPanel(int number);

    // A leading tag goes before all others; the rest keep their order.
    void AddTag(std::unique_ptr<CTag> tag);

    int GetNumber() const { return m_number; }
    int GetTagCount() const { return static_cast<int>(m_tags.size()); }
    CTag& GetTag(int index) const { return *m_tags[index]; }

private:
    int m_number;
    std::vector<std::unique_ptr<CTag>> m_tags;
    RECT m_rect{};
};
