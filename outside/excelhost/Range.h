#pragma once

#include "outside/excelhost/CellAddress.h"
#include "outside/hostobject/HostObject.h"
#include "outside/excelhost/Worksheet.h"

// A rectangle of cells of one sheet.
class CRange : public CHostObject {
public:
    CRange(CComPtr<CWorksheet> sheet, const CCellArea& area) : m_sheet(std::move(sheet)), m_area(area) {}

    const CCellArea& Area() const { return m_area; }

    CVariant Find(const CDispArgs& args);
    CVariant FindNext(const CDispArgs& args);
    CVariant Row();
    CVariant Column();
    CVariant Value();
    void SetValue(const CVariant& value);
    CVariant Insert(const CDispArgs& args);
    CVariant Address();
    CVariant Select(const CDispArgs& args);

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    // The next cell after the given one that matches the sheet's search
    // settings, wrapping round; Nothing when none does.
    CVariant Search(long afterRow, long afterCol);
    // The cell of argument index, the range's first when it is left out;
    // the member's failure when the cell is outside the range.
    void AfterCell(const CDispArgs& args, size_t index, const char* member, long& row, long& col) const;

    CComPtr<CWorksheet> m_sheet;
    CCellArea m_area;
};
