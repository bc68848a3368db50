#pragma once

#include "wizard/TagEditCtl.h"

class CTmPrivProfile;

// "Col:" or "Row:" and a list name: the items of a column or row list that
// the spreadsheet driver fills, one per line, kept in the command file's
// section of that name.
class CTagList : public CTagEditCtl {
public:
    // The list a tag text names, or empty when it names none (then it is no
    // list tag).
    static std::string ListName(const std::string& tagText);

    explicit CTagList(const std::string& tagText);

    // Takes the items the command file already holds (a main program may
    // supply a list).
    void LoadItems(CTmPrivProfile& commandFile);
    void SaveAnswer(CTmPrivProfile& commandFile) override;
    void InitControls(HWND dialog) override;
    int GetWidth() override;
    int GetHeight() override;

    const std::string& GetListName() const { return m_listName; }

    static constexpr int kPanel = 6;

private:
    std::string m_listName;
};
