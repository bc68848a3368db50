/*
 * Finds or starts Excel and keeps one connection for the whole process. ExcelApplication hands out
 * that connection after testing it, and Connect opens the start-up workbook each time the
 * connection is made anew. GetOrStartExcel alone fills a driver of the caller's and opens no
 * workbook.
 */
#include "drivers/excel/ExcelApplication.h"

#include "drivers/excel/ExcelDispIds.h"
#include "drivers/excel/ExcelCalls.h"
#include "framework/Exception.h"
#include "framework/WinApp.h"

namespace {
COleDispatchDriver& Connection() {
    static COleDispatchDriver connection;
    return connection;
}

bool Connect(COleDispatchDriver& connection) {
    if (!GetOrStartExcel(connection)) {
        AfxMessageBox("Faild to create Excel automation object", MB_OK);
        return false;
    }
    OpenStartupWorkbook(connection);
    return true;
}

// Reads a harmless property only to see whether the other side still replies; an exception means
// the connection is dead.
bool Answers(COleDispatchDriver& connection) {
    try {
        connection.GetProperty(xl::kVisible);
        return true;
    } catch (const CException&) {
        return false;
    }
}
}  // namespace

bool GetOrStartExcel(COleDispatchDriver& application) {
    try {
        CComPtr<IDispatch> running;
        // A running Excel is preferred, so the user's open session is used and a second process is
        // started only when there is none.
        if (SUCCEEDED(AfxGetActiveDispatch(AfxClsidFromProgId("Excel.Application"), running))) {
            application.AttachDispatch(std::move(running));
            return true;
        }
        application.CreateDispatch("Excel.Application");
        return true;
    } catch (const CException&) {
        return false;
    }
}

COleDispatchDriver* ExcelApplication() {
    COleDispatchDriver& connection = Connection();
    if (!connection && !Connect(connection)) return nullptr;
    if (Answers(connection)) return &connection;
    // The dead pointer must go before Connect attaches a new one. This second try is the last, so
    // a host that cannot be reached does not cause a loop.
    connection.ReleaseDispatch();
    return Connect(connection) ? &connection : nullptr;
}

void OpenStartupWorkbook(COleDispatchDriver& application) {
    // Exceptions end here, so a start-up workbook that cannot be opened does not make Connect
    // fail.
    try {
        COleDispatchDriver workbooks;
        GetObjectProperty(application, xl::kWorkbooks, workbooks);
        const std::string folder = application.GetProperty(xl::kStartupPath).ToString();
        COleDispatchDriver workbook;
        if (CallForObject(workbooks, xl::kOpen, workbook, {CVariant(folder + "\\RuDedar.xls")}))
            CallMethod(workbook, xl::kRunAutoMacros, {CVariant(xl::kRunAutoOpen)});
    } catch (const CException& error) {
        error.ReportError();
    }
}

void ReleaseExcelApplication() { Connection().ReleaseDispatch(); }
