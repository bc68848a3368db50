/*
 * Carries out the automation calls by reading a template path from a command file and driving the
 * host through dispatch ids. GetTags and FillTemplate share m_template: the first scans a fresh
 * one and writes the tags back to the command file, the second fills that same one, or makes its
 * own if none exists. EditTemplate and InsertClipArt instead connect to the host for the single
 * call and turn framework exceptions into a message and a 0.
 */
#include "drivers/excel/AppDriver.h"

#include <windows.h>
#include "drivers/excel/ConverterTable.h"
#include "drivers/excel/ExcelApplication.h"
#include "drivers/excel/ExcelCalls.h"
#include "drivers/excel/ExcelDispIds.h"
#include "drivers/excel/FillAnswers.h"
#include "framework/Exception.h"
#include "framework/TypeLibrary.h"
#include "framework/WinApp.h"
#include "shared/PrivProfile.h"

namespace {
// ITmAppDriver in the program's type library (sheetlink.idl).
const IID kDriverInterfaceIid = {0xC20954C4, 0x8E13, 0x42CE, {0x86, 0xC9, 0xCF, 0x28, 0x7B, 0x0D, 0x80, 0x41}};

// Gives an empty path when the command file has no such entry.
std::string TemplatePath(const std::string& commandFile) {
    CTmPrivProfile profile(commandFile, 0);
    std::string path;
    profile.GetString("Template", "TemplateFName", "", path);
    return path;
}

// Workbooks.Open's arguments with Editable, the tenth, set: a template then
// opens itself rather than a new workbook based on it.
std::vector<CVariant> OpenForEditing(const std::string& path) {
    // Arguments left as Missing take the host's defaults; index 9 is the tenth argument.
    std::vector<CVariant> args(12, CVariant::Missing());
    args[0] = CVariant(path);
    args[9] = CVariant(1L);
    return args;
}
}  // namespace

CTmAppDriver::CTmAppDriver() { SetTypeInfo(AfxLoadTypeInfo(kDriverInterfaceIid)); }

long CTmAppDriver::CreateTemplate(const std::string& commandFile) {
    AfxMessageBox("CreateTemplate " + commandFile, MB_OK);
    return 1;
}

long CTmAppDriver::EditTemplate(const std::string& commandFile) {
    const std::string path = TemplatePath(commandFile);
    COleDispatchDriver application;
    if (!GetOrStartExcel(application)) {
        AfxMessageBox("Can't load Workbook. Excel is not running.", MB_OK);
        return 0;
    }
    try {
        application.SetProperty(xl::kVisible, CVariant::FromBool(true));
        COleDispatchDriver workbooks;
        GetObjectProperty(application, xl::kWorkbooks, workbooks);
        COleDispatchDriver workbook;
        if (!CallForObject(workbooks, xl::kOpen, workbook, OpenForEditing(path))) {
            AfxMessageBox("Can't load Workbook: " + path, MB_OK);
            return 0;
        }
        // Only a courtesy: the result is 1 even if no such window is found.
        if (HWND window = FindWindowA("XLMAIN", nullptr)) BringWindowToTop(window);
        return 1;
    } catch (const CException& error) {
        // Shows the error's own text first; the second message adds which workbook it concerned.
        error.ReportError();
        AfxMessageBox("ERROR: Exception caught while trying to load workbook " + path, MB_OK);
        return 0;
    }
}

long CTmAppDriver::FillTemplate(const std::string& commandFile) {
    // The object stays in m_template afterwards, so a second fill without a GetTags in between
    // works on the same one.
    if (!m_template) m_template = std::make_unique<CExcelTemplate>();
    CFillAnswers answers(commandFile);
    m_template->Scan(TemplatePath(commandFile), &answers);
    return 3;
}

long CTmAppDriver::GetTags(const std::string& commandFile) {
    m_template = std::make_unique<CExcelTemplate>();
    m_template->Scan(TemplatePath(commandFile), nullptr);
    CTmPrivProfile profile(commandFile, 0);
    // Set to 0 first so that an old count does not stand if the listing is cut short. Three tags
    // give the keys 1 to 3 and then Num = 3. Longer lists from before are not erased, so readers
    // must stop at Num.
    profile.WriteString("Tags", "Num", "0");
    int count = 0;
    const auto tags = m_template->GetTagIterator();
    for (tags->First(); !tags->AtEnd(); tags->Next()) profile.WriteString("Tags", std::to_string(++count), tags->Current().text);
    profile.WriteInt("Tags", "Num", count);
    return 1;
}

long CTmAppDriver::InsertClipArt(const std::string& picturePath) {
    COleDispatchDriver application;
    if (!GetOrStartExcel(application)) {
        AfxMessageBox("Can't insert clipart. Excel is not running.", MB_OK);
        return 0;
    }
    try {
        application.SetProperty(xl::kVisible, CVariant::FromBool(true));
        COleDispatchDriver workbooks;
        GetObjectProperty(application, xl::kWorkbooks, workbooks);
        // A host without workbooks has no active sheet to take the picture, so one is added first.
        if (workbooks.GetProperty(xl::kCount).ToLong() == 0) CallMethod(workbooks, xl::kAdd);
        COleDispatchDriver sheet;
        if (!GetObjectProperty(application, xl::kActiveSheet, sheet)) {
            AfxMessageBox("Can't insert clipart. There is no worksheet currently active.", MB_OK);
            return 0;
        }
        COleDispatchDriver pictures;
        CallForObject(sheet, xl::kPictures, pictures);
        // Looked up before the insert, so an unknown extension ends in a message and no insert
        // call.
        const long converter = ConverterFor(picturePath);
        if (converter == -1) {
            AfxMessageBox("Can't insert clipart. Excel does not support this clipart file format.", MB_OK);
            return 0;
        }
        CallMethod(pictures, xl::kInsert, {CVariant(picturePath), CVariant(converter)});
        return 1;
    } catch (const CException&) {
        AfxMessageBox("ERROR: Exception caught while trying to insert clipart into Excel", MB_OK);
        return 0;
    }
}

// Window handles carry only 32 significant bits, so the conversion to long loses nothing; a null
// handle becomes 0.
long CTmAppDriver::GetApplicationHwnd() { return HandleToLong(FindWindowA("XLMAIN", nullptr)); }
