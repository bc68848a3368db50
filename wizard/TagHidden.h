#pragma once

#include "wizard/Tag.h"

// A tag without controls: kept in the wizard's hidden list, panel -1.
class CTagHidden : public CTag {
public:
    explicit CTagHidden(const std::string& tagText);

    int CreateControls(CTmDlgTemplate& dlgTemplate) override;
    void SaveAnswer(CTmPrivProfile& commandFile) override;
    int GetPanel() override;

protected:
    std::string m_value;
};

// "My:" and a key of [MyRecord]: the user's own data, which the drivers take
// from there.
class CTagUser : public CTagHidden {
public:
    CTagUser();
    void SaveAnswer(CTmPrivProfile& commandFile) override;
};

// "DT": today's date, put in by the driver at fill time.
class CTagDT : public CTagHidden {
public:
    CTagDT();
    void SaveAnswer(CTmPrivProfile& commandFile) override;
};
