/*
 * Reads a sheet's table element into runs, each an element with its first place and its repeat
 * count, and changes cells by editing those elements directly. The constructor walks the markup
 * once to fill the row and column runs; a row's cells are read anew from its element whenever they
 * are needed. To touch a single place, a run is cut in the markup and in its list alike, so the
 * two must change together. Writes first grow the table to reach their place, and the shifts build
 * on the same cutting and growing.
 */
#include "outside/excelhost/TableTree.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

const char kRowsRepeated[] = "table:number-rows-repeated";
const char kColumnsRepeated[] = "table:number-columns-repeated";

// A missing attribute counts as 1, and so does text that is no number, zero or a negative count,
// so every run covers at least one place.
long Repeat(IXMLDOMNode* node, const char* attribute) {
    const std::string text = xml::Attr(node, attribute);
    // Saturated, not wrapped: a count past any sheet stays past it.
    const long long n = text.empty() ? 1 : std::strtoll(text.c_str(), nullptr, 10);
    return n < 1 ? 1 : n > LONG_MAX ? LONG_MAX : static_cast<long>(n);
}

// Adds a run's count to the place after the runs before it, refusing
// places past the sheet's last.
void Advance(long& next, long count, long last, const char* what) {
    // Compared by subtraction, so next + count is never formed before it is known to fit. With
    // last 16384 and next 16384 a count of 1 passes and leaves next at 16385, after which any
    // further run throws.
    if (count > last - next + 1)
        throw CFileFault(std::string("it has more ") + what + " than the " + std::to_string(last) + " of a sheet");
    next += count;
}

// A count of 1 is written as no attribute at all, the form that the file's default stands for.
void SetRepeat(IXMLDOMNode* node, const char* attribute, long count) {
    if (count > 1)
        xml::SetAttr(node, attribute, std::to_string(count));
    else
        xml::RemoveAttr(node, attribute);
}

bool IsRowHolder(const std::string& name) {
    return name == "table:table-header-rows" || name == "table:table-rows" || name == "table:table-row-group";
}

bool IsColumnHolder(const std::string& name) {
    return name == "table:table-header-columns" || name == "table:table-columns" ||
           name == "table:table-column-group";
}

// The first place after the runs, which is 1 when there are none.
long EndOf(const std::vector<CRun>& runs) { return runs.empty() ? 1 : runs.back().End(); }

// Null when the place lies past the last run. The pointer leads into the vector and dies with the
// next cut that inserts a run.
const CRun* RunAt(const std::vector<CRun>& runs, long at) {
    for (const CRun& run : runs) {
        if (at >= run.first && at < run.End()) return &run;
    }
    return nullptr;
}

// The run keeps its first offset places; the rest goes to a copy of its
// element right after it.
CRun Split(CRun& run, long offset, const char* attribute) {
    // The clone is deep, so both halves keep the style and content. A run of 10 from place 5, cut
    // at offset 3, keeps 5 to 7 and gives a second run of 7 from place 8. The offset must lie
    // strictly inside the run.
    CXmlNode rest = xml::Clone(run.node.Get(), true);
    SetRepeat(rest.Get(), attribute, run.count - offset);
    SetRepeat(run.node.Get(), attribute, offset);
    xml::InsertAfter(run.node.Get(), rest.Get());
    CRun second{run.first + offset, run.count - offset, std::move(rest)};
    run.count = offset;
    return second;
}

// The index of the run that starts at the place, split off the one it
// falls in; the number of runs when the place is their end.
size_t SplitAt(std::vector<CRun>& runs, long at, const char* attribute) {
    // Relies on the runs being in order and without gaps from place 1. An insertion moves later
    // indexes up by one, so indexes past the cut taken earlier no longer hold.
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].first == at) return i;
        if (at < runs[i].End()) {
            CRun rest = Split(runs[i], at - runs[i].first, attribute);
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(rest));
            return i + 1;
        }
    }
    return runs.size();
}

// A cell that says nothing but how often it repeats.
bool IsBlank(IXMLDOMNode* cell) {
    // No cell at all counts as blank. A covered cell or one with a style does not, so shifts carry
    // them along like content.
    if (!cell) return true;
    if (xml::Name(cell) != "table:table-cell" || !xml::Elements(cell).empty()) return false;
    const long attributes = xml::AttrCount(cell);
    return attributes == 0 || (attributes == 1 && xml::HasAttr(cell, kColumnsRepeated));
}

}  // namespace

CTableTree::CTableTree(IXMLDOMDocument* doc, CXmlNode table) : m_doc(CXmlDoc::CopyOf(doc)), m_table(std::move(table)) {
    long row = 1, col = 1;
    Load(m_table.Get(), row, col);
}

// The row and column places go by reference, so rows inside nested header or group elements
// continue the count of those before them. Only direct children of the table become the begin and
// end marks, since new rows and columns are inserted beside these as children of the table.
void CTableTree::Load(IXMLDOMNode* parent, long& row, long& col) {
    const bool top = parent == m_table.Get();
    for (CXmlNode& child : xml::Elements(parent)) {
        const std::string name = xml::Name(child.Get());
        if (name == "table:table-row" || IsRowHolder(name)) {
            if (name == "table:table-row") {
                const long count = Repeat(child.Get(), kRowsRepeated);
                m_rows.push_back({row, count, child.Copy()});
                Advance(row, count, kMaxRow, "rows");
                // The runs are read here only to refuse a row that is too wide; they are not kept.
                long cells = 1;
                for (const CRun& cell : Cells(child.Get())) Advance(cells, cell.count, kMaxCol, "cells in a row");
            } else {
                Load(child.Get(), row, col);
            }
            if (top && !m_rowsBegin) m_rowsBegin = child.Copy();
            if (top) m_rowsEnd = std::move(child);
        } else if (name == "table:table-column" || IsColumnHolder(name)) {
            if (name == "table:table-column") {
                const long count = Repeat(child.Get(), kColumnsRepeated);
                m_columns.push_back({col, count, child.Copy()});
                Advance(col, count, kMaxCol, "columns");
            } else {
                Load(child.Get(), row, col);
            }
            if (top) m_columnsEnd = std::move(child);
        }
    }
}

// Covered cells take up places too and must be counted, or the cells after them would get the
// wrong column. The nodes are the row's own elements, so changing them changes the table.
std::vector<CRun> CTableTree::Cells(IXMLDOMNode* row) {
    std::vector<CRun> cells;
    long col = 1;
    for (CXmlNode& child : xml::Elements(row)) {
        const std::string name = xml::Name(child.Get());
        if (name != "table:table-cell" && name != "table:covered-table-cell") continue;
        const long count = Repeat(child.Get(), kColumnsRepeated);
        cells.push_back({col, count, std::move(child)});
        // Saturated for the load, which refuses a row past the sheet.
        col = count > LONG_MAX - col ? LONG_MAX : col + count;
    }
    return cells;
}

// The cell is not yet in the tree. From the given cell it takes the style name alone, no content.
CXmlNode CTableTree::NewCell(IXMLDOMNode* styleFrom, long count) const {
    CXmlNode cell = xml::NewElement(m_doc.Get(), "table:table-cell");
    const std::string style = styleFrom ? xml::Attr(styleFrom, "table:style-name") : std::string();
    if (!style.empty()) xml::SetAttr(cell.Get(), "table:style-name", style);
    SetRepeat(cell.Get(), kColumnsRepeated, count);
    return cell;
}

size_t CTableTree::SplitRowsAt(long row) { return SplitAt(m_rows, row, kRowsRepeated); }

void CTableTree::GrowRows(long last) {
    const long end = EndOf(m_rows);
    if (last < end) return;
    CXmlNode row = xml::NewElement(m_doc.Get(), "table:table-row");
    // One element stands for all the missing rows: with the rows ending at 3 and last 10, it
    // repeats 7 times.
    SetRepeat(row.Get(), kRowsRepeated, last - end + 1);
    xml::Append(row.Get(), NewCell(nullptr, 1).Get());
    // After the rows, outside any header rows or group they end with.
    if (m_rowsEnd)
        xml::InsertAfter(m_rowsEnd.Get(), row.Get());
    else
        xml::Append(m_table.Get(), row.Get());
    if (!m_rowsBegin) m_rowsBegin = row.Copy();
    m_rows.push_back({end, last - end + 1, row.Copy()});
    m_rowsEnd = std::move(row);
}

// Callers have a row in the table by now, so without earlier columns the new one can go before the
// first row.
void CTableTree::GrowColumns(long last) {
    const long end = EndOf(m_columns);
    if (last < end) return;
    CXmlNode column = xml::NewElement(m_doc.Get(), "table:table-column");
    SetRepeat(column.Get(), kColumnsRepeated, last - end + 1);
    if (m_columnsEnd)
        xml::InsertAfter(m_columnsEnd.Get(), column.Get());
    else
        xml::InsertBefore(m_table.Get(), column.Get(), m_rowsBegin.Get());
    m_columns.push_back({end, last - end + 1, column.Copy()});
    m_columnsEnd = std::move(column);
}

// The cell returned covers one column, but it stands for every repeat of its row element; a caller
// who means one row must cut that row out first.
CXmlNode CTableTree::CellOfRow(IXMLDOMNode* row, long col) {
    std::vector<CRun> cells = Cells(row);
    const long end = EndOf(cells);
    if (col >= end) {
        xml::Append(row, NewCell(nullptr, col - end + 1).Get());
        cells = Cells(row);
    }
    // Cutting behind the column first makes its run end there, so the second cut leaves exactly
    // one place. For column 5 in a run from 3 to 8, the cuts give 3 to 5 and 6 to 8, then 3 to 4
    // and 5.
    SplitAt(cells, col + 1, kColumnsRepeated);
    return std::move(cells[SplitAt(cells, col, kColumnsRepeated)].node);
}

// Asking for a cell already changes the markup: the table grows to reach it, and its row and cell
// are cut free of their runs.
CXmlNode CTableTree::Cell(long row, long col) {
    GrowRows(row);
    GrowColumns(col);
    SplitRowsAt(row + 1);
    return CellOfRow(m_rows[SplitRowsAt(row)].node.Get(), col);
}

// Fills the rows from first up to but not including end in one column; a null cell writes blanks.
// Repeated rows stay one element and get one copy between them.
void CTableTree::SetColumnCells(long first, long end, long col, IXMLDOMNode* cell) {
    // Nothing is written where the table has no rows and nothing would be.
    if (IsBlank(cell)) end = std::min(end, EndOf(m_rows));
    if (first >= end) return;
    GrowRows(end - 1);
    GrowColumns(col);
    SplitRowsAt(end);
    for (size_t i = SplitRowsAt(first); i < m_rows.size() && m_rows[i].first < end; ++i) {
        const CXmlNode target = CellOfRow(m_rows[i].node.Get(), col);
        const CXmlNode copy = cell ? xml::Clone(cell, true) : NewCell(nullptr, 1);
        // The source may come from a run of several columns. Left in place, its count would push
        // the cells right of the target out of their columns.
        xml::RemoveAttr(copy.Get(), kColumnsRepeated);
        xml::InsertBefore(xml::Parent(target.Get()).Get(), copy.Get(), target.Get());
        xml::Remove(target.Get());
    }
}

void CTableTree::ShiftDown(const CCellArea& area) {
    const long n = area.row2 - area.row1 + 1;
    for (long col = area.col1; col <= area.col2; ++col) {
        // The column's cells from the area on, copied before anything moves.
        std::vector<CRun> column;
        // Ends up just past the last run that holds something, so the blanks below it are not
        // written again.
        long last = 0;
        for (const CRun& row : m_rows) {
            if (row.End() <= area.row1) continue;
            const long first = std::max(row.first, area.row1);
            const std::vector<CRun> cells = Cells(row.node.Get());
            const CRun* cell = RunAt(cells, col);
            column.push_back({first, row.End() - first, cell ? xml::Clone(cell->node.Get(), true) : CXmlNode()});
            if (cell && !IsBlank(cell->node.Get())) last = row.End();
        }
        // The inserted cells take the style of the cell above the area. It is read before the
        // writing below cuts rows, which would leave these pointers invalid.
        const CRun* rowAbove = area.row1 > 1 ? RunAt(m_rows, area.row1 - 1) : nullptr;
        const std::vector<CRun> cellsAbove = rowAbove ? Cells(rowAbove->node.Get()) : std::vector<CRun>();
        const CRun* above = RunAt(cellsAbove, col);
        SetColumnCells(area.row1, std::min(area.row1 + n, kMaxRow + 1), col,
                       NewCell(above ? above->node.Get() : nullptr, 1).Get());
        // What is pushed off the sheet goes, as in the real host.
        for (const CRun& run : column) {
            // Blank runs before this point are still written, as they must clear what stood at
            // their new place. For an area of rows 2 to 4, a run from 2 to 6 lands on 5 to 9.
            if (run.first >= last) break;
            SetColumnCells(run.first + n, std::min(run.End() + n, kMaxRow + 1), col, run.node.Get());
        }
    }
}

void CTableTree::ShiftRight(const CCellArea& area) {
    const long n = area.col2 - area.col1 + 1;
    // Rows below the table's last hold nothing to move, so the table is not grown for them.
    for (long row = area.row1; row <= area.row2 && row < EndOf(m_rows); ++row) {
        SplitRowsAt(row + 1);
        IXMLDOMNode* rowNode = m_rows[SplitRowsAt(row)].node.Get();
        std::vector<CRun> cells = Cells(rowNode);
        const long oldEnd = EndOf(cells);
        if (area.col1 >= oldEnd) continue;
        const size_t from = SplitAt(cells, area.col1, kColumnsRepeated);
        // Starts at the area's first column, so a row blank from there on still has room for the
        // inserted cells.
        long last = area.col1;
        for (size_t i = from; i < cells.size(); ++i) {
            if (!IsBlank(cells[i].node.Get())) last = cells[i].End();
        }
        // The row keeps its length unless what it holds is pushed past it;
        // what is pushed off the sheet goes.
        const long end = std::min(std::max(oldEnd, last + n), kMaxCol + 1);
        const CXmlNode left = from > 0 ? cells[from - 1].node.Copy() : CXmlNode();
        xml::InsertBefore(rowNode, NewCell(left.Get(), std::min(n, end - area.col1)).Get(), cells[from].node.Get());
        // The later cells move by the insertion alone; only the right end needs trimming. With
        // five cells, the last one blank, and two inserted at column 2, end is 7: the cell of
        // column 4 lands on 6 and the blank one, due at 7, is removed.
        for (size_t i = from; i < cells.size(); ++i) {
            const long first = cells[i].first + n;
            if (first >= end)
                xml::Remove(cells[i].node.Get());
            else if (cells[i].End() + n > end)
                SetRepeat(cells[i].node.Get(), kColumnsRepeated, end - first);
        }
        GrowColumns(end - 1);
    }
}
