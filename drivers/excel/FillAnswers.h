#pragma once

#include <string>
#include <vector>
#include "drivers/excel/ExcelTag.h"
#include "shared/PrivProfile.h"

// Where an answer lives in the command file. A graphic's key is the
// wizard's: "GR" + its number, or without one + its order among the
// graphic tags (graphicOrder).
std::string KeyName(const std::string& tagText, TagKind kind, int graphicOrder = 1);
std::string AnswerSection(const std::string& tagText);

// The wizard's answers in a command file, as the fill reads them.
class CFillAnswers {
public:
    explicit CFillAnswers(const std::string& commandFile);

    std::string Answer(const CExcelTag& tag);
    // The values of a "Col:" or "Row:" tag's list, kept as the current list
    // until the next request.
    const std::vector<std::string>& ListValues(const CExcelTag& tag);

private:
    std::string Value(const std::string& section, const std::string& key);
    std::string MultiLineAnswer(const std::string& section);
    // The 1-based place of an unnumbered graphic among the distinct graphic
    // tag texts of [Tags], as the wizard numbered it; 0 when it is not there.
    int GraphicOrder(const std::string& tagText);

    CTmPrivProfile m_profile;
    std::vector<std::string> m_list;
    bool m_graphicsRead = false;
    std::vector<std::string> m_graphics;
};
