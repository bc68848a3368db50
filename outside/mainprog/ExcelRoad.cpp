#include "outside/mainprog/ExcelRoad.h"

#include <algorithm>
#include "outside/mainprog/CommandFile.h"

namespace {

// CTmAppDriver's dispatch ids.
constexpr DISPID kFillTemplate = 3;
constexpr DISPID kGetTags = 5;

// The host whose workbook the driver fills: by the host's own ProgID.
const char kHostProgId[] = "Excel.Application";

// The names of the workbooks open in the host, in its order.
std::vector<std::string> WorkbookNames(CAutomationObject& host) {
    CAutomationObject books = host.Object(L"Workbooks");
    const long count = books.Call(L"Count", DISPATCH_PROPERTYGET).ToLong();
    std::vector<std::string> names;
    for (long i = 1; i <= count; ++i)
        names.push_back(books.Object(L"Item", {CVariant(i)}).Call(L"Name", DISPATCH_PROPERTYGET).ToString());
    return names;
}

// The workbook GetTags made from the template: the host's newest one that
// was not open before. The driver fills that very workbook later, whatever
// the user makes active meanwhile.
std::string MadeWorkbook(CAutomationObject& host, const std::vector<std::string>& before) {
    const std::vector<std::string> now = WorkbookNames(host);
    for (auto name = now.rbegin(); name != now.rend(); ++name) {
        if (std::find(before.begin(), before.end(), *name) == before.end()) return *name;
    }
    throw CAutomationError{"the driver made no workbook from the template"};
}

}  // namespace

std::vector<std::string> CExcelRoad::AnsweredPrograms() const { return {"sheetlink.exe", "excelhost.exe"}; }

void CExcelRoad::GetTags(CAutomationObject& driver, const std::string& commandFile) {
    // What the host held before the fill tells the fill's workbook from
    // the user's, and a host the user had open from one the fill started.
    m_host = CAutomationObject::Running(kHostProgId);
    m_hostStartedByFill = !m_host;
    const std::vector<std::string> before = m_host ? WorkbookNames(m_host) : std::vector<std::string>();
    driver.Call(kGetTags, "GetTags", DISPATCH_METHOD, {CVariant(commandFile)});
    if (!m_host) m_host = CAutomationObject::Running(kHostProgId);
    if (!m_host) throw CAutomationError{"the driver left no running \"" + std::string(kHostProgId) + "\""};
    m_workbook = MadeWorkbook(m_host, before);
}

std::vector<std::string> CExcelRoad::TagTexts(const std::string& commandFile) const {
    return ReadTagList(commandFile);
}

void CExcelRoad::FillTemplate(CAutomationObject& driver, const std::string& commandFile) {
    // The driver's result codes tell nothing of failures: its automation
    // errors do.
    driver.Call(kFillTemplate, "FillTemplate", DISPATCH_METHOD, {CVariant(commandFile)});
}

void CExcelRoad::Save(const std::string& outputPath, bool unattended) {
    CAutomationObject workbook = m_host.Object(L"Workbooks").Object(L"Item", {CVariant(m_workbook)});
    workbook.Call(L"SaveAs", DISPATCH_METHOD, {CVariant(outputPath)});
    if (!unattended) return;  // a person goes on working in the host
    workbook.Call(L"Close", DISPATCH_METHOD);
    if (m_hostStartedByFill) m_host.Call(L"Quit", DISPATCH_METHOD);
}
