#include "outside/excelhost/Worksheet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include "outside/excelhost/Range.h"
#include "outside/excelhost/Shapes.h"
#include "outside/excelhost/Workbook.h"

namespace {

long Repeat(IXMLDOMNode* node, const char* attribute) {
    const std::string text = xml::Attr(node, attribute);
    const long n = text.empty() ? 1 : std::atol(text.c_str());
    return n < 1 ? 1 : n;
}

bool IsNumberType(const std::string& type) {
    return type == "float" || type == "percentage" || type == "currency";
}

// The text of a cell or box: its paragraphs, one line each.
std::string Paragraphs(IXMLDOMNode* node) {
    std::string text;
    bool first = true;
    for (const CXmlNode& child : xml::Elements(node)) {
        if (xml::Name(child.Get()) != "text:p") continue;
        if (!first) text += '\n';
        text += xml::Text(child.Get());
        first = false;
    }
    return text;
}

}  // namespace

CWorksheet::CWorksheet(CWorkbook* book, IXMLDOMDocument* doc, CXmlNode table)
    : m_book(book), m_doc(CXmlDoc::CopyOf(doc)), m_table(std::move(table)) {
    long row = 1;
    LoadRows(m_table.Get(), row);
}

void CWorksheet::LoadRows(IXMLDOMNode* parent, long& row) {
    for (const CXmlNode& child : xml::Elements(parent)) {
        const std::string name = xml::Name(child.Get());
        if (name == "table:table-row") {
            LoadRow(child.Get(), row);
        } else if (name == "table:table-rows" || name == "table:table-header-rows" || name == "table:table-row-group") {
            LoadRows(child.Get(), row);
        } else {
            if (name == "table:table-column") m_columns += Repeat(child.Get(), "table:number-columns-repeated");
            continue;
        }
        if (parent == m_table.Get()) {
            m_rowNodes.push_back(child.Copy());
            m_rowsBefore = xml::NextSibling(child.Get());
        }
    }
}

void CWorksheet::LoadRow(IXMLDOMNode* rowNode, long& row) {
    const long rows = std::min(Repeat(rowNode, "table:number-rows-repeated"), kMaxRow - row + 1);
    std::vector<std::pair<long, CCell>> cells;
    long col = 1;
    for (const CXmlNode& child : xml::Elements(rowNode)) {
        const std::string name = xml::Name(child.Get());
        if (name != "table:table-cell" && name != "table:covered-table-cell") continue;
        const long cols = std::min(Repeat(child.Get(), "table:number-columns-repeated"), kMaxCol - col + 1);
        if (!xml::Elements(child.Get()).empty() || !xml::Attr(child.Get(), "office:value-type").empty()) {
            CCell cell;
            cell.number = IsNumberType(xml::Attr(child.Get(), "office:value-type"));
            if (cell.number) cell.value = std::atof(xml::Attr(child.Get(), "office:value").c_str());
            cell.text = Paragraphs(child.Get());
            for (long k = 0; k < cols; ++k) {
                cell.node = xml::Clone(child.Get(), true);
                xml::RemoveAttr(cell.node.Get(), "table:number-columns-repeated");
                cells.emplace_back(col + k, cell.Copy());
            }
        }
        col += cols;
    }
    if (!cells.empty()) {
        const std::string style = xml::Attr(rowNode, "table:style-name");
        for (long k = 0; k < rows; ++k) {
            for (const auto& cell : cells) {
                CCell copy = cell.second.Copy();
                if (k > 0) copy.node = xml::Clone(cell.second.node.Get(), true);
                m_cells[{row + k, cell.first}] = std::move(copy);
            }
            if (!style.empty()) m_rowStyles[row + k] = style;
        }
    }
    row += rows;
}

CWorkbook& CWorksheet::Book() const {
    if (!m_book) HostError("The workbook of this sheet has been closed.");
    return *m_book;
}

void CWorksheet::MarkChanged() const { Book().SetSaved(false); }

const CCell* CWorksheet::Cell(long row, long col) const {
    const auto it = m_cells.find({row, col});
    return it == m_cells.end() ? nullptr : &it->second;
}

void CWorksheet::SetCell(long row, long col, const CVariant& value) {
    MarkChanged();
    CVariant direct;
    VariantCopyInd(direct.Get(), const_cast<VARIANT*>(value.Get()));
    const VARTYPE type = direct.Type();
    if (type == VT_EMPTY || type == VT_NULL) {
        m_cells.erase({row, col});
        return;
    }
    CCell& cell = m_cells[{row, col}];
    cell.changed = true;
    switch (type) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8:
    case VT_INT: case VT_UINT: case VT_R4: case VT_R8: case VT_CY: case VT_DECIMAL:
        cell.number = true;
        cell.value = value.ToDouble();
        cell.text = DisplayText(cell);
        break;
    default:
        // A text is kept as given, even when it reads as a number.
        cell.number = false;
        cell.text = value.ToString();
        break;
    }
}

std::string CWorksheet::DisplayText(const CCell& cell) {
    if (!cell.number) return cell.text;
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", cell.value);
    return text;
}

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
    const long rows = area.row2 - area.row1 + 1, cols = area.col2 - area.col1 + 1;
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
    for (const CXmlNode& child : xml::Elements(m_table.Get())) {
        if (xml::Name(child.Get()).compare(0, 12, "table:table-") == 0) {
            before = child.Copy();
            break;
        }
    }
    xml::InsertBefore(m_table.Get(), shapes.Get(), before.Get());
    return shapes;
}

CXmlNode CWorksheet::EmptyCells(long count) const {
    CXmlNode cell = xml::NewElement(Doc(), "table:table-cell");
    if (count > 1) xml::SetAttr(cell.Get(), "table:number-columns-repeated", std::to_string(count));
    return cell;
}

CXmlNode CWorksheet::CellNode(const CCell& cell) const {
    if (!cell.changed && cell.node) return xml::Clone(cell.node.Get(), true);
    // The new content replaces the paragraphs; notes and the like stay.
    CXmlNode node = cell.node ? xml::Clone(cell.node.Get(), true) : xml::NewElement(Doc(), "table:table-cell");
    for (const CXmlNode& child : xml::Elements(node.Get())) {
        if (xml::Name(child.Get()) == "text:p") xml::Remove(child.Get());
    }
    for (const char* old : {"office:value", "office:value-type", "calcext:value-type", "office:string-value",
                            "office:date-value", "office:time-value", "office:boolean-value", "table:formula"})
        xml::RemoveAttr(node.Get(), old);
    if (cell.number) {
        char value[64];
        std::snprintf(value, sizeof value, "%.17g", cell.value);
        xml::SetAttr(node.Get(), "office:value-type", "float");
        xml::SetAttr(node.Get(), "office:value", value);
    } else {
        xml::SetAttr(node.Get(), "office:value-type", "string");
    }
    const std::string text = DisplayText(cell);
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        CXmlNode paragraph = xml::NewElement(Doc(), "text:p");
        xml::Append(paragraph.Get(), xml::NewText(Doc(), line).Get());
        xml::Append(node.Get(), paragraph.Get());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return node;
}

void CWorksheet::Flush() {
    for (const CXmlNode& node : m_rowNodes) xml::Remove(node.Get());
    m_rowNodes.clear();
    const CCellArea used = Used();
    const long width = std::max(used.col2, 1L);
    if (m_columns < width) {
        CXmlNode column = xml::NewElement(Doc(), "table:table-column");
        if (width - m_columns > 1)
            xml::SetAttr(column.Get(), "table:number-columns-repeated", std::to_string(width - m_columns));
        xml::InsertBefore(m_table.Get(), column.Get(), m_rowsBefore.Get());
        m_columns = width;
    }
    auto addRow = [&](CXmlNode row) {
        xml::InsertBefore(m_table.Get(), row.Get(), m_rowsBefore.Get());
        m_rowNodes.push_back(std::move(row));
    };
    long nextRow = 1;
    auto it = m_cells.begin();
    while (it != m_cells.end()) {
        const long row = it->first.first;
        if (row > nextRow) {
            CXmlNode gap = xml::NewElement(Doc(), "table:table-row");
            if (row - nextRow > 1) xml::SetAttr(gap.Get(), "table:number-rows-repeated", std::to_string(row - nextRow));
            xml::Append(gap.Get(), EmptyCells(width).Get());
            addRow(std::move(gap));
        }
        CXmlNode rowNode = xml::NewElement(Doc(), "table:table-row");
        const auto style = m_rowStyles.find(row);
        if (style != m_rowStyles.end()) xml::SetAttr(rowNode.Get(), "table:style-name", style->second);
        long col = 1;
        for (; it != m_cells.end() && it->first.first == row; ++it) {
            if (it->first.second > col) xml::Append(rowNode.Get(), EmptyCells(it->first.second - col).Get());
            xml::Append(rowNode.Get(), CellNode(it->second).Get());
            col = it->first.second + 1;
        }
        addRow(std::move(rowNode));
        nextRow = row + 1;
    }
    if (m_cells.empty()) {
        CXmlNode rowNode = xml::NewElement(Doc(), "table:table-row");
        xml::Append(rowNode.Get(), EmptyCells(1).Get());
        addRow(std::move(rowNode));
    }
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
