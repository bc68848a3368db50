#pragma once

#include <string>
#include <vector>
#include "drivers/excel/ExcelTag.h"
#include "shared/PrivProfile.h"

// Where an answer lives in the command file.
std::string KeyName(const std::string& tagText, TagKind kind);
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

    CTmPrivProfile m_profile;
    std::vector<std::string> m_list;
};
