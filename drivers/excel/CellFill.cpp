/*
 * Writes the answer for one found tag into the sheet. FillCell sorts tags by Classify: a column or
 * row list goes to FillList, which starts at the tag's own cell, and anything else gets the single
 * text of CFillAnswers::Answer.
 */
#include "drivers/excel/CellFill.h"

#include "drivers/excel/A1Address.h"
#include "drivers/excel/ExcelCalls.h"
#include "drivers/excel/ExcelDispIds.h"
#include "drivers/excel/FillAnswers.h"

namespace {
void CellAt(COleDispatchDriver& sheet, long row, long column, COleDispatchDriver& cell) {
    const CVariant address(A1Address(row, column));
    // Range takes two corners; the same address for both gives a single cell.
    GetObjectProperty(sheet, xl::kRange, cell, {address, address});
}

void FillList(COleDispatchDriver& sheet, long row, long column, const CExcelTag& tag, CFillAnswers& answers,
              bool down) {
    const bool insert = HasInsertOption(tag);
    // This refers to the list kept inside answers, so ListValues must not be called again before
    // the loop ends.
    const auto& values = answers.ListValues(tag);
    for (long i = 1; i <= static_cast<long>(values.size()); ++i) {
        // The first value lands on the tag itself: three values down from row 5 fill rows 5, 6 and
        // 7 of one column. An empty list writes nothing and leaves the tag standing.
        const long valueRow = down ? row + i - 1 : row;
        const long valueColumn = down ? column : column + i - 1;
        COleDispatchDriver target;
        CellAt(sheet, valueRow, valueColumn, target);
        if (insert && i != 1) {
            COleDispatchDriver room;
            CellAt(sheet, down ? row + i : row, down ? column : column + i, room);
            CallMethod(room, xl::kInsert, {CVariant(down ? xl::kShiftDown : xl::kShiftToRight)});
        }
        target.SetProperty(xl::kValue, CVariant(values[i - 1]));
    }
}
}  // namespace

void FillCell(COleDispatchDriver& sheet, COleDispatchDriver& cell, const CExcelTag& tag, CFillAnswers& answers) {
    const TagKind kind = Classify(tag.text);
    if (kind == kTagColumnList || kind == kTagRowList) {
        const long row = cell.GetProperty(xl::kRow).ToLong();
        const long column = cell.GetProperty(xl::kColumn).ToLong();
        FillList(sheet, row, column, tag, answers, kind == kTagColumnList);
        return;
    }
    cell.SetProperty(xl::kValue, CVariant(answers.Answer(tag)));
}
