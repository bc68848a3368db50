#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>
#include "outside/excelhost/CellAddress.h"
#include "outside/excelhost/HostObject.h"
#include "outside/excelhost/Xml.h"

class CWorkbook;

// One cell's content. The cell's element from the file is kept, so that
// what the host does not read (styles, notes) is written back unchanged
// until the content is replaced.
struct CCell {
    bool number = false;
    double value = 0;
    std::string text;
    CXmlNode node;
    bool changed = false;

    // The same content, sharing the element.
    CCell Copy() const { return {number, value, text, node.Copy(), changed}; }
};

// How the last Find searched, which FindNext repeats.
struct CFindSettings {
    std::string what;
    bool whole = false;
    bool byColumns = false;
    bool previous = false;
    bool matchCase = false;
};

// A sheet: one table of the workbook's file. Cells are read into a grid
// when the workbook opens and written back into the table when it is
// saved; shapes stay in the file's own tree and are changed there.
class CWorksheet : public CHostObject {
public:
    CWorksheet(CWorkbook* book, IXMLDOMDocument* doc, CXmlNode table);

    // The workbook is gone; members then fail.
    void Detach() { m_book = nullptr; }
    CWorkbook& Book() const;
    IXMLDOMDocument* Doc() const { return m_doc.Get(); }
    void MarkChanged() const;

    const CCell* Cell(long row, long col) const;
    void SetCell(long row, long col, const CVariant& value);
    static std::string DisplayText(const CCell& cell);
    // The cells with content inside the area, in search order.
    std::vector<std::pair<long, long>> CellsIn(const CCellArea& area, bool byColumns) const;
    CCellArea Used() const;
    // Moves the cells from the area on down (or right) by its size.
    void Insert(const CCellArea& area, bool down);

    // The sheet's frames holding a text box, or a picture, in file order.
    std::vector<CXmlNode> Frames(const char* content) const;
    // The sheet's shapes element, made when asked for and missing.
    CXmlNode Shapes();

    // Writes the grid into the table.
    void Flush();

    CFindSettings m_find;

    CVariant UsedRange();
    CVariant Range(const CDispArgs& args);
    CVariant TextBoxes(const CDispArgs& args);
    CVariant Pictures(const CDispArgs& args);
    CVariant Name();

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    // A reference of its own to this sheet, for the objects it hands out.
    CComPtr<CWorksheet> Self() { return CComPtr<CWorksheet>::CopyOf(this); }
    void LoadRows(IXMLDOMNode* rows, long& row);
    void LoadRow(IXMLDOMNode* rowNode, long& row);
    CXmlNode CellNode(const CCell& cell) const;
    CXmlNode EmptyCells(long count) const;

    CWorkbook* m_book;
    CXmlDoc m_doc;
    CXmlNode m_table;
    std::map<std::pair<long, long>, CCell> m_cells;
    std::map<long, std::string> m_rowStyles;
    // The row elements read, and what followed them in the table.
    std::vector<CXmlNode> m_rowNodes;
    CXmlNode m_rowsBefore;
    long m_columns = 0;
};
