/*
 * Keeps one spreadsheet file open as an XML tree and answers a client's calls on it by name. The
 * constructor finds the active table and wraps it in a sheet object that works on the same
 * document, so a save writes the sheet's edits along with the rest of the file. The saved flag is
 * shared: edits through the sheet clear it, a successful save sets it, and the client may set it
 * either way. Workbook and sheet point back to their owners with plain pointers; Detach cuts both,
 * and calls that need the owner then raise an error.
 */
#include "outside/excelhost/Workbook.h"

#include <windows.h>
#include "outside/excelhost/Application.h"

namespace {

// One sheet with one column, one row and one empty cell. The root declares the prefixes that later
// edits use, and the empty office:automatic-styles is where EnsureGraphicStyle puts its styles.
const char kEmptyFile[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\""
    " office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
    "<office:automatic-styles/>"
    "<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">"
    "<table:table-column/><table:table-row><table:table-cell/></table:table-row>"
    "</table:table></office:spreadsheet></office:body></office:document>\n";

// IsTemplate compares with this type plus "-template"; MakeWorkbookFile writes it as it stands.
const char kSpreadsheetType[] = "application/vnd.oasis.opendocument.spreadsheet";

// The length test comes first, so the pointer never starts before the text. For "Report.XLT" and
// ".xlt" the comparison starts at offset 10 - 4 = 6.
bool EndsWithNoCase(const std::string& text, const char* tail) {
    const size_t n = lstrlenA(tail);
    return text.size() >= n && lstrcmpiA(text.c_str() + text.size() - n, tail) == 0;
}

// The name of the table the file says was active, or empty.
std::string ActiveTableName(IXMLDOMNode* node) {
    // Searches depth first, since the item lies nested at some depth below the settings. An item
    // with empty text counts as not found, and the search goes on in the levels above.
    for (const CXmlNode& child : xml::Elements(node)) {
        if (xml::Name(child.Get()) == "config:config-item" && xml::Attr(child.Get(), "config:name") == "ActiveTable")
            return xml::Text(child.Get());
        const std::string found = ActiveTableName(child.Get());
        if (!found.empty()) return found;
    }
    return std::string();
}

// Without a slash the whole path is the name already.
std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CWorkbook::CWorkbook(CApplication* app, CXmlDoc doc, const std::string& path, const std::string& name)
    : m_app(app), m_doc(std::move(doc)), m_path(path), m_name(name), m_saved(!path.empty()) {
    const CXmlNode root = xml::Root(m_doc.Get());
    const CXmlNode body = root ? xml::Child(root.Get(), "office:body") : CXmlNode();
    const CXmlNode spreadsheet = body ? xml::Child(body.Get(), "office:spreadsheet") : CXmlNode();
    // Without a spreadsheet body m_sheet stays null, and ActiveSheet answers with a null object.
    if (!spreadsheet) return;
    const CXmlNode settings = xml::Child(root.Get(), "office:settings");
    const std::string active = settings ? ActiveTableName(settings.Get()) : std::string();
    CXmlNode table;
    for (const CXmlNode& child : xml::Elements(spreadsheet.Get())) {
        if (xml::Name(child.Get()) != "table:table") continue;
        // The first table is taken as a fallback and replaced when the active one turns up. With
        // tables A, B, C and active B, A is taken, then B, and the loop stops. If active names no
        // table, A stays.
        if (!table || xml::Attr(child.Get(), "table:name") == active) table = child.Copy();
        if (xml::Attr(child.Get(), "table:name") == active) break;
    }
    if (table) m_sheet = NewHostObject<CWorksheet>(this, m_doc.Get(), std::move(table));
}

// A client may hold the sheet longer than the workbook lives. Without this the sheet would keep a
// pointer to freed memory.
CWorkbook::~CWorkbook() {
    if (m_sheet) m_sheet->Detach();
}

// Parsed anew on each call, so no two new workbooks share a tree.
CXmlDoc CWorkbook::EmptyFile() { return xml::Parse(kEmptyFile); }

bool CWorkbook::IsTemplate(IXMLDOMDocument* doc, const std::string& path) {
    const CXmlNode root = xml::Root(doc);
    return (root && xml::Attr(root.Get(), "office:mimetype") == std::string(kSpreadsheetType) + "-template") ||
           EndsWithNoCase(path, ".xlt") || EndsWithNoCase(path, ".fots");
}

void CWorkbook::MakeWorkbookFile(IXMLDOMDocument* doc) {
    const CXmlNode root = xml::Root(doc);
    // A file that carries no type is left without one.
    if (root && xml::HasAttr(root.Get(), "office:mimetype")) xml::SetAttr(root.Get(), "office:mimetype", kSpreadsheetType);
}

void CWorkbook::Detach() {
    m_app = nullptr;
    if (m_sheet) m_sheet->Detach();
}

// Saved, Name and FullName do not come through here, so they still answer after Detach.
CApplication& CWorkbook::App() const {
    if (!m_app) HostError("Object has been closed.");
    return *m_app;
}

void CWorkbook::EnsureGraphicStyle(const char* name, bool line) {
    const CXmlNode root = xml::Root(m_doc.Get());
    CXmlNode styles = xml::Child(root.Get(), "office:automatic-styles");
    if (!styles) {
        styles = xml::NewElement(m_doc.Get(), "office:automatic-styles");
        // The styles belong before the body in the file's order. If there is no body the reference
        // is null and InsertBefore appends.
        xml::InsertBefore(root.Get(), styles.Get(), xml::Child(root.Get(), "office:body").Get());
    }
    for (const CXmlNode& style : xml::Elements(styles.Get())) {
        // A style of this name is kept as found, even if its line differs from what is asked for,
        // so repeated calls add nothing.
        if (xml::Attr(style.Get(), "style:name") == name) return;
    }
    CXmlNode style = xml::NewElement(m_doc.Get(), "style:style");
    xml::SetAttr(style.Get(), "style:name", name);
    xml::SetAttr(style.Get(), "style:family", "graphic");
    CXmlNode properties = xml::NewElement(m_doc.Get(), "style:graphic-properties");
    xml::SetAttr(properties.Get(), "draw:stroke", line ? "solid" : "none");
    xml::SetAttr(properties.Get(), "draw:fill", "none");
    xml::SetAttr(properties.Get(), "fo:border", line ? "0.75pt solid #000000" : "none");
    xml::Append(style.Get(), properties.Get());
    xml::Append(styles.Get(), style.Get());
}

// Any failure of the write reaches the client as a host error with the bare file name. m_path is
// left alone: SaveAs takes over the new path, Close does not.
void CWorkbook::SaveTo(const std::string& path) {
    try {
        xml::Save(m_doc.Get(), path);
    } catch (const CException&) {
        HostError("Cannot access '" + FileName(path) + "'.");
    }
    // Reached only after a successful write, so a failed save leaves the flag as it was.
    m_saved = true;
}

CVariant CWorkbook::ActiveSheet() {
    if (!m_sheet || App().NoActiveSheet()) return CVariant::FromDispatch(nullptr);
    return m_sheet->AsVariant();
}

CVariant CWorkbook::RunAutoMacros(const CDispArgs& args) {
    // Called only for its check: a closed workbook fails here.
    App();
    const long which = args[0].ToLong();
    if (which < 1 || which > 4) HostError("RunAutoMacros method of Workbook class failed");
    // The files the host reads hold no macros: an auto-open run finds
    // nothing to do and succeeds.
    if (which == 1) ++m_autoOpenRuns;
    return CVariant();
}

CVariant CWorkbook::Saved() { return CVariant::FromBool(m_saved); }

void CWorkbook::PutSaved(const CVariant& value) { m_saved = value.ToBool(); }

CVariant CWorkbook::Name() { return CVariant(m_name); }

CVariant CWorkbook::FullName() { return CVariant(m_path.empty() ? m_name : m_path); }

CVariant CWorkbook::SaveAs(const CDispArgs& args) {
    App();
    const std::string path = args[0].ToString();
    SaveTo(path);
    // Path and name change after the write, so a failed SaveAs leaves the workbook under its old
    // name.
    m_path = path;
    m_name = FileName(path);
    return CVariant();
}

// Saves only when the first argument is given and true; otherwise unsaved changes are dropped
// without a question.
CVariant CWorkbook::Close(const CDispArgs& args) {
    // Fetched first, so a detached workbook fails before anything is written.
    CApplication& app = App();
    if (args.Has(0) && args[0].ToBool()) {
        const std::string path = args.Has(1) ? args[1].ToString() : m_path;
        if (path.empty()) HostError("The workbook has never been saved: give a file name to save it under.");
        SaveTo(path);
    }
    // Comes last: an error in the save, or a missing file name, leaves the workbook open in the
    // list.
    app.Remove(this);
    return CVariant();
}

CVariant CWorkbook::AutoOpenRuns() { return CVariant(m_autoOpenRuns); }

const CDispatchMap& CWorkbook::GetDispatchMap() const {
    // Built on the first call and shared by all workbooks. Saved is the one entry with a setter.
    static const CDispatchMap map{
        DispProperty(L"ActiveSheet", 0x133, &CWorkbook::ActiveSheet),
        DispMember(L"RunAutoMacros", 0x27A, &CWorkbook::RunAutoMacros),
        DispProperty(L"Saved", 0x12A, &CWorkbook::Saved, &CWorkbook::PutSaved),
        DispProperty(L"Name", 0x6E, &CWorkbook::Name),
        DispProperty(L"FullName", 0x121, &CWorkbook::FullName),
        DispMember(L"SaveAs", 0x11C, &CWorkbook::SaveAs),
        DispMember(L"Close", 0x115, &CWorkbook::Close),
        // For tests: how often the auto-open macros were run.
        DispProperty(L"TestAutoOpenRuns", 0x7101, &CWorkbook::AutoOpenRuns),
    };
    return map;
}
