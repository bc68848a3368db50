/*
 * Makes a workbook from a template, then finds the tags in its active sheet and, given answers,
 * fills them. Scan fetches workbook and sheet first, because ScanCells and ScanTextBoxes use the
 * stored members directly. Cells are found with Excel's own search and filled by FillCell; text
 * boxes are visited by number and their text goes through CTextBoxScanner. Both passes collect
 * into m_tags, cells first.
 */
#include "drivers/excel/ExcelTemplate.h"

#include <set>
#include "drivers/excel/CellFill.h"
#include "drivers/excel/ExcelApplication.h"
#include "drivers/excel/ExcelCalls.h"
#include "drivers/excel/ExcelDispIds.h"
#include "drivers/excel/FillAnswers.h"
#include "drivers/excel/TextBoxScanner.h"
#include "drivers/excel/TextBoxTags.h"
#include "framework/Exception.h"
#include "framework/OleException.h"

namespace {
const short kByRows = 1;
const long kSearchNext = 1;

// A cell's value as text; a value that is no text gives an empty tag.
std::string CellText(COleDispatchDriver& cell) {
    const CVariant value = cell.GetProperty(xl::kValue);
    try {
        return value.ToString();
    } catch (const CException&) {
        return std::string();
    }
}
}  // namespace

COleDispatchDriver& CExcelTemplate::GetWorkbook(const std::string& templatePath) {
    // Only the first call uses templatePath; once the workbook exists, a later call returns it
    // whatever path is given.
    if (!m_workbook) {
        COleDispatchDriver* application = ExcelApplication();
        // ExcelApplication has already shown a message, and CUserException is the framework's way
        // to stop an operation the user has been told about.
        if (!application) throw CUserException();
        COleDispatchDriver workbooks;
        GetObjectProperty(*application, xl::kWorkbooks, workbooks);
        // Add with a path makes a new workbook based on that file, so the fill does not change the
        // template itself.
        if (!CallForObject(workbooks, xl::kAdd, m_workbook, {CVariant(templatePath)})) throw COleException(E_FAIL);
    }
    return m_workbook;
}

COleDispatchDriver& CExcelTemplate::GetSheet() {
    // Needs GetWorkbook to have run. The sheet active at the first call is kept, even if the user
    // later activates another.
    if (!m_sheet && !GetObjectProperty(m_workbook, xl::kActiveSheet, m_sheet))
        throw COleException(E_FAIL);
    return m_sheet;
}

void CExcelTemplate::Scan(const std::string& templatePath, CFillAnswers* answers) {
    // Cleared before the connection is tried, so when Excel cannot be reached the tag list is
    // empty rather than that of an earlier scan.
    m_tags.clear();
    COleDispatchDriver* application = ExcelApplication();
    if (!application) return;
    application->SetProperty(xl::kVisible, CVariant::FromBool(true));
    GetWorkbook(templatePath);
    GetSheet();
    ScanCells(answers);
    ScanTextBoxes(answers);
    // Marks the workbook as unchanged, so Excel does not ask to save it on closing if nothing else
    // was edited.
    m_workbook.SetProperty(xl::kSaved, CVariant::FromBool(true));
}

void CExcelTemplate::ScanCells(CFillAnswers* answers) {
    COleDispatchDriver used;
    GetObjectProperty(m_sheet, xl::kUsedRange, used);
    const CVariant missing = CVariant::Missing();
    COleDispatchDriver cell;
    if (!CallForObject(used, xl::kFind, cell,
                       {CVariant(std::string("[[*]]")), missing, missing, missing, CVariant(kByRows),
                        CVariant(kSearchNext), missing, missing}))
        return;
    // The search wraps round and comes back to a cell already seen: that
    // ends it. Beside the first cell, a cell that keeps its tag after the
    // fill (an empty list) would otherwise be found for ever.
    std::set<std::pair<long, long>> visited;
    for (;;) {
        const std::pair<long, long> at(cell.GetProperty(xl::kRow).ToLong(), cell.GetProperty(xl::kColumn).ToLong());
        if (!visited.insert(at).second) break;
        // The tag is read and stored before the fill, which overwrites the cell's value.
        m_tags.push_back(Parse(Strip(CellText(cell))));
        if (answers) FillCell(m_sheet, cell, m_tags.back(), *answers);
        COleDispatchDriver next;
        // The search goes on from the current cell, so the driver must still hold it here and
        // takes over the next one only afterwards.
        if (!CallForObject(used, xl::kFindNext, next, {CVariant::FromDispatch(cell.GetDispatch())})) break;
        cell = std::move(next);
    }
}

void CExcelTemplate::ScanTextBoxes(CFillAnswers* answers) {
    COleDispatchDriver boxes;
    // Without an index TextBoxes gives the whole collection, used for the count; with an index, as
    // in the loop, it gives one box.
    CallForObject(m_sheet, xl::kTextBoxes, boxes);
    const long count = boxes.GetProperty(xl::kCount).ToLong();
    std::set<long> boxesToDelete;
    for (long i = 1; i <= count; ++i) {
        COleDispatchDriver box;
        CallForObject(m_sheet, xl::kTextBoxes, box, {CVariant(i)});
        const std::string text = box.GetProperty(xl::kText).ToString();
        if (text.find("[[") == std::string::npos) continue;
        // The sink gets the box's number and the shared set, so deletion can wait until the loop
        // is over; deleting a box during it would renumber those still to come.
        CTextBoxTags sink(m_tags, answers, m_sheet, box, i, boxesToDelete);
        const std::string output = CTextBoxScanner().Scan(text, sink);
        if (answers) box.SetProperty(xl::kText, CVariant(output));
    }
    // Goes from the highest number down, so the remaining numbers stay valid: with 2 and 5 to
    // delete, removing 2 first would turn 5 into 4.
    for (auto index = boxesToDelete.rbegin(); index != boxesToDelete.rend(); ++index) {
        COleDispatchDriver box;
        CallForObject(m_sheet, xl::kTextBoxes, box, {CVariant(*index)});
        CallMethod(box, xl::kDelete);
    }
}

std::unique_ptr<CExcelTagIterator> CExcelTemplate::GetTagIterator() const {
    // The iterator refers to m_tags, so this object must outlive it, and a new Scan changes the
    // list under it.
    return std::make_unique<CExcelTagIterator>(m_tags);
}
