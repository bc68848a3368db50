#pragma once

#include "wizard/TagEditCtl.h"

// "ML": a multi-line field whose lines go to a section of their own,
// ML1, ML2, ... in the order the fields were created in this run.
class CTagML : public CTagEditCtl {
public:
    explicit CTagML(const std::string& tagText);
    ~CTagML() override;

    void SaveAnswer(CTmPrivProfile& commandFile) override;
    int GetWidth() override;
    int GetHeight() override;

    const std::string& GetSectionName() const { return m_sectionName; }

private:
    std::string m_sectionName;
};
