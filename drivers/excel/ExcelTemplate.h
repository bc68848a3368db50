#pragma once

#include <memory>
#include <string>
#include <vector>
#include "drivers/excel/ExcelTag.h"
#include "drivers/excel/ExcelTagIterator.h"
#include "framework/OleDispatchDriver.h"

class CFillAnswers;

// The workbook made from one template and the tags found in it. The
// workbook and its sheet are fixed by the first scan that needs them.
class CExcelTemplate {
public:
    COleDispatchDriver& GetWorkbook(const std::string& templatePath);
    COleDispatchDriver& GetSheet();
    // Lists the tags of the sheet's cells and text boxes; with answers,
    // also replaces each by its answer.
    void Scan(const std::string& templatePath, CFillAnswers* answers);
    std::unique_ptr<CExcelTagIterator> GetTagIterator() const;

private:
    void ScanCells(CFillAnswers* answers);
    void ScanTextBoxes(CFillAnswers* answers);

    COleDispatchDriver m_workbook;
    COleDispatchDriver m_sheet;
    std::vector<CExcelTag> m_tags;
};
