/*
 * Implements the Range object that automation clients call, over a rectangle of cells on one
 * sheet. The range holds no content: reads, writes and insertions go to m_sheet. Find stores its
 * settings on the sheet and FindNext takes them from there, so a search can go on from another
 * range of the same sheet; both use AfterCell for the starting point and Search for the walk.
 * GetDispatchMap ties names and dispatch ids to the methods.
 */
#include "outside/excelhost/Range.h"

#include "outside/excelhost/Wildcard.h"

namespace {

constexpr long xlWhole = 1;
constexpr long xlByColumns = 2;
constexpr long xlPrevious = 2;
constexpr long xlShiftDown = -4121;
constexpr long xlShiftToRight = -4161;

}  // namespace

// Gives the cell a search starts after: the first cell of the range passed, or this range's own
// first cell when the argument is left out. Anything that is not a host range starting inside this
// one raises an error naming the member.
void CRange::AfterCell(const CDispArgs& args, size_t index, const char* member, long& row, long& col) const {
    row = m_area.row1;
    col = m_area.col1;
    if (!args.Has(index)) return;
    const CRange* after = FromVariant<CRange>(args[index]);
    if (!after || !m_area.Contains(after->m_area.row1, after->m_area.col1))
        HostError(std::string("Unable to get the ") + member + " property of the Range class");
    row = after->m_area.row1;
    col = after->m_area.col1;
}

CVariant CRange::Find(const CDispArgs& args) {
    CFindSettings settings;
    settings.what = args[0].ToString();
    // An option left out is set to false, not carried over from the search before: part of the
    // text, by rows, forwards, ignoring case.
    settings.whole = args.Has(3) && args[3].ToLong() == xlWhole;
    settings.byColumns = args.Has(4) && args[4].ToLong() == xlByColumns;
    settings.previous = args.Has(5) && args[5].ToLong() == xlPrevious;
    settings.matchCase = args.Has(6) && args[6].ToBool();
    long row = 0, col = 0;
    AfterCell(args, 1, "Find", row, col);
    // Stored only after AfterCell has accepted the argument, so a failed Find leaves the earlier
    // settings for FindNext.
    m_sheet->m_find = settings;
    return Search(row, col);
}

CVariant CRange::FindNext(const CDispArgs& args) {
    long row = 0, col = 0;
    AfterCell(args, 0, "FindNext", row, col);
    return Search(row, col);
}

// Walks the cells once round, starting beside the given cell and wrapping at the end, and returns
// the first match as a new one-cell range.
CVariant CRange::Search(long afterRow, long afterCol) {
    const CFindSettings& find = m_sheet->m_find;
    const auto cells = m_sheet->CellsIn(m_area, find.byColumns);
    const auto key = [&](const std::pair<long, long>& cell) {
        // Pairs compare by their first member, so putting the column first gives the order of a
        // search by columns. The scans for the start rely on the cells coming in this same order.
        return find.byColumns ? std::make_pair(cell.second, cell.first) : cell;
    };
    const auto after = key({afterRow, afterCol});
    // Where the search starts: the first cell past the one given.
    size_t start = 0;
    // Backwards, start ends up as the number of cells before the given one; forwards, as the index
    // of the first cell past it.
    if (find.previous) {
        start = cells.size();
        while (start > 0 && !(key(cells[start - 1]) < after)) --start;
    } else {
        while (start < cells.size() && !(after < key(cells[start]))) ++start;
    }
    // A part match is a whole match with an asterisk at each end: "ab" becomes "*ab*".
    const std::string pattern = find.whole ? find.what : "*" + find.what + "*";
    const size_t n = cells.size();
    for (size_t i = 0; i < n; ++i) {
        // With A1, A3 and A5 listed and A3 given, forwards has start 2 and visits A5, A1, A3;
        // backwards has start 1 and visits A1, A5, A3. The given cell comes last, so it is found
        // again when nothing else matches.
        const auto& cell = find.previous ? cells[(start + n - 1 - i) % n] : cells[(start + i) % n];
        const CCell* content = m_sheet->Cell(cell.first, cell.second);
        if (content && WildcardMatch(pattern, content->text, find.matchCase)) {
            const CCellArea found{cell.first, cell.second, cell.first, cell.second};
            return NewHostObject<CRange>(m_sheet.Copy(), found)->AsVariant();
        }
    }
    // No match is a null object, not an error.
    return CVariant::FromDispatch(nullptr);
}

CVariant CRange::Row() { return CVariant(m_area.row1); }

CVariant CRange::Column() { return CVariant(m_area.col1); }

// Reads the first cell alone, however large the range; a cell without content gives an empty
// variant.
CVariant CRange::Value() {
    const CCell* cell = m_sheet->Cell(m_area.row1, m_area.col1);
    if (!cell) return CVariant();
    return cell->number ? CVariant::FromDouble(cell->value) : CVariant(cell->text);
}

// Puts the same value into each cell of the area.
void CRange::SetValue(const CVariant& value) {
    for (long row = m_area.row1; row <= m_area.row2; ++row) {
        for (long col = m_area.col1; col <= m_area.col2; ++col) m_sheet->SetCell(row, col, value);
    }
}

CVariant CRange::Insert(const CDispArgs& args) {
    const long shift = args.Has(0) ? args[0].ToLong() : xlShiftDown;
    // The sheet is told only down or not down, so other values must be stopped here.
    if (shift != xlShiftDown && shift != xlShiftToRight) HostError("Insert method of Range class failed");
    m_sheet->Insert(m_area, shift == xlShiftDown);
    return CVariant::FromBool(true);
}

CVariant CRange::Select(const CDispArgs&) {
    m_sheet->SetActiveCell(m_area.row1, m_area.col1);
    return CVariant::FromBool(true);
}

CVariant CRange::Address() {
    std::string text = "$" + ColumnLetters(m_area.col1) + "$" + std::to_string(m_area.row1);
    // A single cell gives "$B$3", a larger area "$A$1:$C$4".
    if (m_area.row2 != m_area.row1 || m_area.col2 != m_area.col1)
        text += ":$" + ColumnLetters(m_area.col2) + "$" + std::to_string(m_area.row2);
    return CVariant(text);
}

const CDispatchMap& CRange::GetDispatchMap() const {
    // Built on first use and shared by all ranges, as it holds members and no object.
    static const CDispatchMap map{
        DispMember(L"Find", 0x18E, &CRange::Find),
        DispMember(L"FindNext", 0x18F, &CRange::FindNext),
        DispProperty(L"Row", 0x101, &CRange::Row),
        DispProperty(L"Column", 0xF0, &CRange::Column),
        DispProperty(L"Value", 6, &CRange::Value, &CRange::SetValue),
        DispMember(L"Insert", 0xFC, &CRange::Insert),
        DispProperty(L"Address", 0xEC, &CRange::Address),
        // Both make the range's first cell the active one.
        DispMember(L"Select", 0xEB, &CRange::Select),
        DispMember(L"Activate", 0x130, &CRange::Select),
    };
    return map;
}
