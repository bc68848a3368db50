#pragma once

#include <vector>
#include "outside/excelhost/CellAddress.h"
#include "outside/excelhost/FileFault.h"
#include "outside/excelhost/Xml.h"

// Equal rows, cells or columns of the table that one element stands for.
struct CRun {
    long first;
    long count;
    CXmlNode node;
    long End() const { return first + count; }
};

// The rows, cells and columns of one table of the file, changed in place:
// a change touches the elements of the cells it changes and no others, so
// whatever the host does not read (styles of empty cells and rows, hidden
// rows, header rows and row groups, merged cells) stays as it was. Repeated
// rows and cells are split where a change needs one of them alone.
class CTableTree {
public:
    // Throws CFileFault when the table's rows, columns or the cells of
    // a row, repeats counted, go past the sheet's size.
    CTableTree(IXMLDOMDocument* doc, CXmlNode table);

    const std::vector<CRun>& Rows() const { return m_rows; }
    const std::vector<CRun>& Columns() const { return m_columns; }
    // The cells of a row element, covered ones included.
    static std::vector<CRun> Cells(IXMLDOMNode* row);

    // The element of one cell, in a row of its own and not repeated; the
    // table grows when the cell lies past its end.
    CXmlNode Cell(long row, long col);
    // Moves the cells from the area on down by its height, or right by
    // its width. The new cells take the style of the cell above, or to the
    // left, as the real host's do.
    void ShiftDown(const CCellArea& area);
    void ShiftRight(const CCellArea& area);

private:
    void Load(IXMLDOMNode* parent, long& row, long& col);
    // A row run that starts at the row, splitting the one it falls in; the
    // number of runs when the row is the end of the table.
    size_t SplitRowsAt(long row);
    // Rows up to and including this one.
    void GrowRows(long last);
    void GrowColumns(long last);
    // Sets the cells of the rows [first, end) in that column to copies of
    // the cell (an empty one when null).
    void SetColumnCells(long first, long end, long col, IXMLDOMNode* cell);
    // The element of one cell of a row element, split off its run.
    CXmlNode CellOfRow(IXMLDOMNode* row, long col);
    CXmlNode NewCell(IXMLDOMNode* styleFrom, long count) const;

    CXmlDoc m_doc;
    CXmlNode m_table;
    std::vector<CRun> m_rows;
    std::vector<CRun> m_columns;
    // The table's children that hold its first and last rows (a row, header
    // rows, a group) and its last column: new ones go beside them.
    CXmlNode m_rowsBegin;
    CXmlNode m_rowsEnd;
    CXmlNode m_columnsEnd;
};
