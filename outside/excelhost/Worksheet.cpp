/*
 * Keeps one sheet in two forms: the file's XML tree, and a sorted grid of the cells with content
 * that answers look-ups and searches. The constructor fills the grid from the tree; after that
 * SetCell and Insert change the tree first and the grid second, and the two must stay in step.
 * Both start with MarkChanged, which goes through Book and so fails before anything is touched
 * once the sheet is detached. UsedRange and Range hand out new range objects that are given a
 * reference to this sheet.
 */
#include "outside/excelhost/Worksheet.h"

#include <algorithm>
#include "outside/excelhost/CellPlace.h"
#include "outside/excelhost/OdfText.h"
#include "outside/excelhost/Range.h"
#include "outside/excelhost/Shapes.h"
#include "outside/excelhost/TypedInput.h"
#include "outside/excelhost/Workbook.h"

// m_tree is built from m_table, so m_table must stay declared before it; the parameter has been
// moved from by then.
CWorksheet::CWorksheet(CWorkbook* book, IXMLDOMDocument* doc, CXmlNode table)
    : m_book(book), m_doc(CXmlDoc::CopyOf(doc)), m_table(std::move(table)), m_tree(doc, m_table.Copy()) {
    struct CContentRun {
        const CRun* row;
        CRun cell;
        CCell content;
    };
    // Counted before any is spread: the grid holds each cell on its own.
    std::vector<CContentRun> runs;
    // Long is 32 bits on Windows, so the product below is widened first. A row run of 3 with a
    // cell run of 4 adds 12. The limit is tested before a run is kept, so a small file with huge
    // repeats fails without filling the grid.
    long long count = 0;
    for (const CRun& row : m_tree.Rows()) {
        for (CRun& cell : CTableTree::Cells(row.node.Get())) {
            CCell content;
            if (!ReadCell(cell.node.Get(), content)) continue;
            count += static_cast<long long>(row.count) * cell.count;
            if (count > kMaxContentCells)
                throw CFileFault("it repeats content over more than " + std::to_string(kMaxContentCells) +
                                     " cells");
            // The row pointer leads into m_tree's own list, which holds still because nothing
            // splits or grows the tree before the runs are spread.
            runs.push_back({&row, std::move(cell), std::move(content)});
        }
    }
    for (const CContentRun& run : runs) {
        for (long r = run.row->first; r < run.row->End(); ++r) {
            for (long c = run.cell.first; c < run.cell.End(); ++c) m_cells[{r, c}] = run.content;
        }
    }
}

CWorkbook& CWorksheet::Book() const {
    if (!m_book) HostError("The workbook of this sheet has been closed.");
    return *m_book;
}

void CWorksheet::MarkChanged() const { Book().SetSaved(false); }

// The pointer leads into the grid, so it must not be kept across a SetCell that empties the cell
// or an Insert, which rebuilds the map.
const CCell* CWorksheet::Cell(long row, long col) const {
    const auto it = m_cells.find({row, col});
    return it == m_cells.end() ? nullptr : &it->second;
}

void CWorksheet::SetCell(long row, long col, const CVariant& value) {
    MarkChanged();
    CVariant direct;
    VariantCopyInd(direct.Get(), const_cast<VARIANT*>(value.Get()));
    const VARTYPE type = direct.Type();
    // Emptying a cell without content leaves the tree alone, since asking the tree for the cell
    // could split runs or grow the table for nothing.
    if (type == VT_EMPTY || type == VT_NULL) {
        // An empty cell's element holds no content already.
        if (m_cells.erase({row, col})) WriteCell(Doc(), m_tree.Cell(row, col).Get(), nullptr);
        return;
    }
    CCell cell;
    switch (type) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8:
    case VT_INT: case VT_UINT: case VT_R4: case VT_R8: case VT_CY: case VT_DECIMAL:
        cell.number = true;
        cell.value = value.ToDouble();
        cell.text = NumberText(cell.value);
        break;
    default:
        // Taken as typed: a plain number is a number that shows as typed.
        cell.text = odftext::LineFeeds(value.ToString());
        cell.number = TypedNumber(cell.text, cell.value);
        break;
    }
    // The tree goes first: if writing raises, the grid still has the old content. The next line
    // also moves from cell.
    WriteCell(Doc(), m_tree.Cell(row, col).Get(), &cell);
    m_cells[{row, col}] = std::move(cell);
}

// The map is sorted by row, then column, which is already the order of a search by rows. For a
// search by columns the pairs are sorted again: (1,2), (2,1) becomes (2,1), (1,2).
std::vector<std::pair<long, long>> CWorksheet::CellsIn(const CCellArea& area, bool byColumns) const {
    std::vector<std::pair<long, long>> cells;
    for (const auto& entry : m_cells) {
        if (area.Contains(entry.first.first, entry.first.second)) cells.push_back(entry.first);
    }
    if (byColumns) {
        std::sort(cells.begin(), cells.end(), [](const std::pair<long, long>& a, const std::pair<long, long>& b) {
            return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
        });
    }
    return cells;
}

// Starts from an inside-out area, so the first cell sets all four edges. Content in (3,2) and
// (5,1) gives rows 3 to 5 and columns 1 to 2.
CCellArea CWorksheet::Used() const {
    if (m_cells.empty()) return {1, 1, 1, 1};
    CCellArea area{kMaxRow, kMaxCol, 1, 1};
    for (const auto& entry : m_cells) {
        area.row1 = std::min(area.row1, entry.first.first);
        area.row2 = std::max(area.row2, entry.first.first);
        area.col1 = std::min(area.col1, entry.first.second);
        area.col2 = std::max(area.col2, entry.first.second);
    }
    return area;
}

void CWorksheet::Insert(const CCellArea& area, bool down) {
    MarkChanged();
    if (down)
        m_tree.ShiftDown(area);
    else
        m_tree.ShiftRight(area);
    const long rows = area.row2 - area.row1 + 1, cols = area.col2 - area.col1 + 1;
    // A second map is needed because the keys are the positions, and a cell shifted in place could
    // land on one not yet moved. With rows 2 to 3 of column 1 inserted downwards, (2,1) goes to
    // (4,1) and (5,1) to (7,1), while (1,1) and (2,2) stay.
    std::map<std::pair<long, long>, CCell> moved;
    for (auto& entry : m_cells) {
        long row = entry.first.first, col = entry.first.second;
        if (down && col >= area.col1 && col <= area.col2 && row >= area.row1) row += rows;
        if (!down && row >= area.row1 && row <= area.row2 && col >= area.col1) col += cols;
        // What is pushed off the sheet is lost, as in the real host.
        if (row <= kMaxRow && col <= kMaxCol) moved[{row, col}] = std::move(entry.second);
    }
    m_cells.swap(moved);
}

void CWorksheet::SetActiveCell(long row, long col) {
    m_activeRow = row;
    m_activeCol = col;
}

void CWorksheet::ActiveCellPlace(double& left, double& top) const {
    left = CellLeft(Doc(), m_tree, m_activeCol);
    top = CellTop(Doc(), m_tree, m_activeRow);
}

// Looks at direct children of the shapes element, so a frame inside a group is not found. Unlike
// Shapes, it does not create a missing element.
std::vector<CXmlNode> CWorksheet::Frames(const char* content) const {
    std::vector<CXmlNode> frames;
    const CXmlNode shapes = xml::Child(m_table.Get(), "table:shapes");
    if (!shapes) return frames;
    for (const CXmlNode& shape : xml::Elements(shapes.Get())) {
        if (xml::Name(shape.Get()) == "draw:frame" && xml::Child(shape.Get(), content)) frames.push_back(shape.Copy());
    }
    return frames;
}

CXmlNode CWorksheet::Shapes() {
    CXmlNode shapes = xml::Child(m_table.Get(), "table:shapes");
    if (shapes) return shapes;
    shapes = xml::NewElement(Doc(), "table:shapes");
    // Shapes come before the table's columns and rows.
    CXmlNode before;
    // The 12 characters compared match table:table-column, table:table-row and
    // table:table-header-rows alike. With no such child, before stays null and the new element
    // goes to the end.
    for (const CXmlNode& child : xml::Elements(m_table.Get())) {
        if (xml::Name(child.Get()).compare(0, 12, "table:table-") == 0) {
            before = child.Copy();
            break;
        }
    }
    xml::InsertBefore(m_table.Get(), shapes.Get(), before.Get());
    return shapes;
}

CVariant CWorksheet::UsedRange() { return NewHostObject<CRange>(Self(), Used())->AsVariant(); }

CVariant CWorksheet::Range(const CDispArgs& args) {
    CCellArea area{};
    auto areaOf = [&](const CVariant& value, CCellArea& out) {
        if (const CRange* range = FromVariant<CRange>(value)) {
            out = range->Area();
            return true;
        }
        return value.Type() == VT_BSTR && ParseA1(value.ToString(), out);
    };
    if (!areaOf(args[0], area)) HostError("Method 'Range' of object '_Worksheet' failed");
    if (args.Has(1)) {
        CCellArea second{};
        if (!areaOf(args[1], second)) HostError("Method 'Range' of object '_Worksheet' failed");
        // Two corners in any order give the box around both: B2 and A5 make rows 2 to 5, columns 1
        // to 2.
        area = {std::min(area.row1, second.row1), std::min(area.col1, second.col1), std::max(area.row2, second.row2),
                std::max(area.col2, second.col2)};
    }
    return NewHostObject<CRange>(Self(), area)->AsVariant();
}

CVariant CWorksheet::TextBoxes(const CDispArgs& args) {
    if (!args.Has(0)) return NewHostObject<CTextBoxes>(Self())->AsVariant();
    return CTextBoxes::Item(Self(), args[0]);
}

CVariant CWorksheet::Pictures(const CDispArgs& args) {
    if (!args.Has(0)) return NewHostObject<CPictures>(Self())->AsVariant();
    return CPictures::Item(Self(), args[0]);
}

CVariant CWorksheet::Name() { return CVariant(xml::Attr(m_table.Get(), "table:name")); }

const CDispatchMap& CWorksheet::GetDispatchMap() const {
    static const CDispatchMap map{
        DispProperty(L"UsedRange", 0x19C, &CWorksheet::UsedRange),
        DispMember(L"Range", 0xC5, &CWorksheet::Range),
        DispMember(L"TextBoxes", 0x309, &CWorksheet::TextBoxes),
        DispMember(L"Pictures", 0x303, &CWorksheet::Pictures),
        DispProperty(L"Name", 0x6E, &CWorksheet::Name),
    };
    return map;
}
