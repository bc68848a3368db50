#include "wizard/TagList.h"

#include <vector>
#include "shared/PrivProfile.h"
#include "framework/AsciiCase.h"

namespace {

// Sections of the command file that have other owners: a list of such a
// name would overwrite them.
bool IsReservedSection(const std::string& name) {
    for (const char* reserved : {"Template", "Settings", "Template Tags", "Tags", "MyRecord", "Fill", "Calendar",
                                 "Borders", "Calculator", "Tag List", "Macro Params", "Startup"}) {
        if (AsciiEqualNoCase(name, reserved)) return true;
    }
    // Names such as ML1 or ml12 belong to the multi-line fields; the size test lets plain "ML"
    // through, as it has no digits.
    if (name.size() > 2 && AsciiStartsNoCase(name, "ML") &&
        name.find_first_not_of("0123456789", 2) == std::string::npos)
        return true;
    return false;
}

// Splits at line feeds and drops a carriage return before each. Empty lines at the end go, those
// in between stay: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

// "Col:Parts,2" gives "Parts"; the prefix must match in case, and a reserved name gives an empty
// result.
std::string CTagList::ListName(const std::string& tagText) {
    if (tagText.compare(0, 4, "Col:") != 0 && tagText.compare(0, 4, "Row:") != 0) return std::string();
    const std::string rest = tagText.substr(4);
    const std::string name = rest.substr(0, rest.find(','));
    return IsReservedSection(name) ? std::string() : name;
}

CTagList::CTagList(const std::string& tagText)
    : CTagEditCtl(tagText, kPanel, WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_NOHIDESEL | ES_AUTOVSCROLL | ES_MULTILINE |
                                       ES_WANTRETURN),
      m_listName(ListName(tagText)) {
    SetLabel(m_listName);
    m_panel = kPanel;
}

void CTagList::LoadItems(CTmPrivProfile& commandFile) {
    std::string items;
    const auto values = commandFile.GetNumberedList(m_listName, commandFile.GetInt(m_listName, "Num", 0));
    for (size_t i = 0; i < values.size(); ++i) items += (i > 0 ? "\r\n" : "") + values[i];
    m_value = items;
}

void CTagList::SaveAnswer(CTmPrivProfile& commandFile) {
    const auto items = Lines(m_value);
    // Without this, a list cut from five items to three would leave keys 4 and 5 behind.
    commandFile.DeleteSection(m_listName);
    commandFile.WriteInt(m_listName, "Num", static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) commandFile.WriteString(m_listName, std::to_string(i + 1), items[i]);
}

void CTagList::InitControls(HWND dialog) { SetDlgItemTextA(dialog, m_editId, m_value.c_str()); }

int CTagList::GetWidth() { return 120; }

int CTagList::GetHeight() { return 52; }
