#pragma once

#include <set>
#include <vector>
#include "drivers/excel/ExcelTag.h"
#include "drivers/excel/TextBoxScanner.h"
#include "framework/OleDispatchDriver.h"

class CFillAnswers;

// The scan's side of one text box: lists each tag and, when filling, gives
// its answer, placing the pictures of graphic tags over the box and noting
// the box for deletion.
class CTextBoxTags : public CTextBoxTagSink {
public:
    CTextBoxTags(std::vector<CExcelTag>& tags, CFillAnswers* answers, COleDispatchDriver& sheet,
                 COleDispatchDriver& box, long index, std::set<long>& boxesToDelete);

    std::string OnTag(const CExcelTag& tag) override;
    void OnParseError(const std::string& boxText) override;

private:
    std::vector<CExcelTag>& m_tags;
    CFillAnswers* m_answers;
    COleDispatchDriver& m_sheet;
    COleDispatchDriver& m_box;
    long m_index;
    std::set<long>& m_boxesToDelete;
};
