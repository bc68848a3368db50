#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>
#include "outside/excelhost/CellAddress.h"
#include "outside/excelhost/CellContent.h"
#include "outside/hostobject/HostObject.h"
#include "outside/excelhost/TableTree.h"
#include "outside/excelhost/Xml.h"

class CWorkbook;

// The most cells with content a sheet reads, repeats counted: a column's worth.
constexpr long long kMaxContentCells = kMaxRow;

// How the last Find searched, which FindNext repeats.
struct CFindSettings {
    std::string what;
    bool whole = false;
    bool byColumns = false;
    bool previous = false;
    bool matchCase = false;
};

// A sheet: one table of the workbook's file. The cells' content is read
// into a grid when the workbook opens, for searching; every change goes
// into the file's own tree at once, which holds everything else.
class CWorksheet : public CHostObject {
public:
    // Throws CFileFault for a table past the sheet's size or with
    // content repeated over more than kMaxContentCells.
    CWorksheet(CWorkbook* book, IXMLDOMDocument* doc, CXmlNode table);

    // The workbook is gone; members then fail.
    void Detach() { m_book = nullptr; }
    CWorkbook& Book() const;
    IXMLDOMDocument* Doc() const { return m_doc.Get(); }
    void MarkChanged() const;

    const CCell* Cell(long row, long col) const;
    void SetCell(long row, long col, const CVariant& value);
    // The cells with content inside the area, in search order.
    std::vector<std::pair<long, long>> CellsIn(const CCellArea& area, bool byColumns) const;
    CCellArea Used() const;
    // Moves the cells from the area on down (or right) by its size.
    void Insert(const CCellArea& area, bool down);

    // The cell the user works in, where pictures come in.
    void SetActiveCell(long row, long col);
    // Its top left corner on the sheet, in points.
    void ActiveCellPlace(double& left, double& top) const;

    // The sheet's frames holding a text box, or a picture, in file order.
    std::vector<CXmlNode> Frames(const char* content) const;
    // The sheet's shapes element, made when asked for and missing.
    CXmlNode Shapes();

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

    CWorkbook* m_book;
    CXmlDoc m_doc;
    CXmlNode m_table;
    CTableTree m_tree;
    std::map<std::pair<long, long>, CCell> m_cells;
    long m_activeRow = 1;
    long m_activeCol = 1;
};
