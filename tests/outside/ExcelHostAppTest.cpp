// The spreadsheet host as its callers reach it: registration, one process
// per creation, the running object, the window, workbooks and start-up
// workbook, and its automation errors.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include "framework/Handle.h"
#include "tests/outside/ExcelHostTest.h"
#include "tests/support/Fods.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"

namespace excelhost_test {
namespace {

// Reads the default value of a key under HKEY_CLASSES_ROOT. A missing key gives an empty text,
// which the tests take as proof of removal, and so does a value that does not fit the 520 bytes.
std::string ClassesText(const std::string& path) {
    char value[MAX_PATH * 2] = {};
    LONG size = sizeof value;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, path.c_str(), value, &size) != ERROR_SUCCESS) return std::string();
    return value;
}

// Searches by window class, whatever the caption. FindWindow also finds hidden windows, so null
// means that no such window exists, not merely that it is out of sight.
HWND HostWindow() { return FindWindowA("XLMAIN", nullptr); }

// Turns the outcome of a call into text. The more specific exception has to be caught first, or
// the general handler would take it. The two other results contain none of the phrases the tests
// search for, so a wrong kind of failure does not pass.
std::string Describe(const std::function<void()>& call) {
    try {
        call();
    } catch (const COleDispatchException& e) {
        return e.m_strDescription;
    } catch (const CException& e) {
        return "not an automation error: " + e.GetErrorMessage();
    }
    return "no error";
}

// Builds all 11 positional arguments: the path, then numbers 2 to 11. Only the tenth ever has a
// value, 1 for editable; the rest are marked missing, as a client does when it leaves out optional
// arguments.
std::vector<CVariant> OpenArgs(const std::string& path, bool editable) {
    std::vector<CVariant> args{CVariant(path)};
    for (int i = 2; i <= 11; ++i) args.push_back(i == 10 && editable ? CVariant(1L) : CVariant::Missing());
    return args;
}

using ExcelHostApp = ExcelHostTest;

TEST_F(ExcelHostApp, RegistersItsProgIdAndRemovesIt) {
    EXPECT_EQ(kClsid, ClassesText("Excel.Application\\CLSID"));
    // The path is searched for the program's name only, since its folder depends on where the
    // build lies.
    const std::string server = ClassesText("CLSID\\" + std::string(kClsid) + "\\LocalServer32");
    EXPECT_NE(std::string::npos, server.find("excelhost.exe")) << server;
    ASSERT_EQ(0, RunProgram(BinPath("excelhost.exe"), "/Unregister"));
    EXPECT_EQ("", ClassesText("Excel.Application\\CLSID"));
    EXPECT_EQ("", ClassesText("CLSID\\" + std::string(kClsid) + "\\LocalServer32"));
}

TEST_F(ExcelHostApp, EveryCreationStartsAProcessAndTheFirstIsTheRunningObject) {
    EXPECT_EQ(1u, HostProcesses());
    // The fixture has already created m_app, so this is the second host.
    const Obj second = NewHost();
    EXPECT_EQ(2u, HostProcesses());
    // The workbook marks the first host: whichever object the running-object lookup returns can be
    // recognised by its count of 1 or 0.
    m_app.Object(kWorkbooks).Call(kAdd);
    // Get-or-start attaches to the first: it is the one with the workbook.
    const Obj running = RunningHost();
    ASSERT_FALSE(running.IsNothing());
    EXPECT_EQ(1, running.Object(kWorkbooks).Call(kCount).ToLong());
    EXPECT_EQ(0, second.Object(kWorkbooks).Call(kCount).ToLong());
    EXPECT_TRUE(QuitHost(second));
    // Ending the second host must not take away the first one's entry as the running object.
    EXPECT_FALSE(RunningHost().IsNothing());
}

TEST_F(ExcelHostApp, QuitEndsTheProcessAndLeavesTheRunningObjectTable) {
    ASSERT_FALSE(RunningHost().IsNothing());
    EXPECT_TRUE(QuitHost(m_app));
    EXPECT_TRUE(RunningHost().IsNothing());
    // The client still holds its reference, but there is no process behind it, so a call has to
    // fail with an exception.
    EXPECT_THROW(m_app.Call(kVisible), CException);
    // Drops the dead reference here, so that the fixture is not left holding it.
    m_app = Obj();
}

TEST_F(ExcelHostApp, EndsWhenItsLastClientLetsGo) {
    // An open workbook alone does not keep a host alive that is not on screen.
    m_app.Object(kWorkbooks).Call(kAdd);
    m_app = Obj();
    EXPECT_TRUE(WaitForHostProcesses(0, 10000));
    EXPECT_TRUE(RunningHost().IsNothing());
}

TEST_F(ExcelHostApp, ShowsItsMainWindowWhileVisible) {
    EXPECT_FALSE(m_app.Call(kVisible).ToBool());
    EXPECT_EQ(nullptr, HostWindow());
    m_app.Put(kVisible, CVariant::FromBool(true));
    EXPECT_TRUE(m_app.Call(kVisible).ToBool());
    const HWND window = HostWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(IsWindowVisible(window));
    m_app.Put(kVisible, CVariant::FromBool(false));
    EXPECT_EQ(nullptr, HostWindow());
}

// The running host a user has on screen, with workbooks open, outlives its
// clients and ends cleanly when the user closes its window.
TEST_F(ExcelHostApp, OnScreenItOutlivesItsClientsAndEndsWhenItsWindowCloses) {
    m_app.Put(kVisible, CVariant::FromBool(true));
    m_app.Object(kWorkbooks).Call(kAdd);
    m_app.Object(kWorkbooks).Call(kAdd);
    const HWND window = HostWindow();
    ASSERT_NE(nullptr, window);
    DWORD hostId = 0;
    GetWindowThreadProcessId(window, &hostId);
    // Opened while the host is still running. The handle keeps the process object, so its end and
    // exit code can be read after the process has gone.
    const CKernelHandle host(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, hostId));
    ASSERT_TRUE(host);
    m_app = Obj();
    // The timeout is the wanted result: one second after the last reference went, the process
    // still runs.
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(host.Get(), 1000)) << "it went with its clients";
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(host.Get(), 10000));
    // Starts at 1, so a failed query cannot pass for a clean exit.
    DWORD code = 1;
    GetExitCodeProcess(host.Get(), &code);
    EXPECT_EQ(0u, code);
}

TEST_F(ExcelHostApp, StartupWorkbookOpensAndRunsItsAutoOpenMacros) {
    const std::string path = m_app.Call(kStartupPath).ToString() + "\\RuDedar.xls";
    const Obj books = m_app.Object(kWorkbooks);
    const Obj book = books.Object(kOpen, {CVariant(path)});
    ASSERT_FALSE(book.IsNothing());
    EXPECT_EQ("RuDedar.xls", book.CallNamed(L"Name").ToString());
    EXPECT_EQ(1, books.Call(kCount).ToLong());
    book.Call(kRunAutoMacros, {CVariant(1L)});
    // Exactly one run: opening the workbook through automation starts no macros by itself, and the
    // explicit call above starts them once.
    EXPECT_EQ(1, book.CallNamed(L"TestAutoOpenRuns").ToLong());
}

TEST_F(ExcelHostApp, MissingStartupWorkbookRaisesTheHostsError) {
    const std::string path = m_app.Call(kStartupPath).ToString() + "\\RuDedar.xls";
    // The file is only renamed, because other tests need it. Describe catches the error as text,
    // so the name is put back before any check is made.
    const std::string aside = path + ".aside";
    ASSERT_TRUE(MoveFileA(path.c_str(), aside.c_str()));
    const std::string error = Describe([&] { m_app.Object(kWorkbooks).Call(kOpen, {CVariant(path)}); });
    MoveFileA(aside.c_str(), path.c_str());
    EXPECT_NE(std::string::npos, error.find("RuDedar.xls' could not be found")) << error;
    // A failed open must not leave a half-made workbook in the collection.
    EXPECT_EQ(0, m_app.Object(kWorkbooks).Call(kCount).ToLong());
}

TEST_F(ExcelHostApp, AddWithoutTemplateMakesAnEmptyWorkbook) {
    const Obj books = m_app.Object(kWorkbooks);
    const Obj book = books.Object(kAdd);
    EXPECT_EQ("Book1", book.CallNamed(L"Name").ToString());
    EXPECT_EQ("Book2", books.Object(kAdd).CallNamed(L"Name").ToString());
    EXPECT_EQ(2, books.Call(kCount).ToLong());
    // The collection counts from 1, in the order the workbooks were made.
    EXPECT_EQ("Book1", books.Object(books.Id(L"Item"), {CVariant(1L)}).CallNamed(L"Name").ToString());
    // A sheet without content still reports a used range, the single cell A1. Only its empty value
    // shows that nothing is there.
    const Obj used = book.Object(kActiveSheet).Object(kUsedRange);
    EXPECT_EQ(1, used.Call(kRow).ToLong());
    EXPECT_EQ(1, used.Call(kColumn).ToLong());
    EXPECT_EQ(VT_EMPTY, used.Call(kValue).Type());
}

TEST_F(ExcelHostApp, TemplatesMakeNewWorkbooksUnlessOpenedEditable) {
    CTempFile file("Invoice.fods");
    WriteFileText(file.Path(), fods::File(fods::Row(fods::TextCell("[[Company]]")), "", fods::Kind::Template));
    const Obj books = m_app.Object(kWorkbooks);
    // The workbooks are made while this table is initialised. Braced initialisers are evaluated
    // from left to right, so the numbers 1 to 3 follow the order of the rows.
    struct Case {
        const char* how;
        Obj book;
        const char* name;
    } cases[] = {
        {"Add with the template", books.Object(kAdd, {CVariant(file.Path())}), "Invoice1"},
        {"Open by name alone", books.Object(kOpen, {CVariant(file.Path())}), "Invoice2"},
        {"Open with the optional arguments", books.Object(kOpen, OpenArgs(file.Path(), false)), "Invoice3"},
        {"Open editable", books.Object(kOpen, OpenArgs(file.Path(), true)), "Invoice.fods"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_FALSE(c.book.IsNothing());
        EXPECT_EQ(c.name, c.book.CallNamed(L"Name").ToString());
        const Obj cell = c.book.Object(kActiveSheet).Object(kRange, {CVariant(std::string("A1")), CVariant(std::string("A1"))});
        EXPECT_EQ("[[Company]]", cell.Call(kValue).ToString());
    }
    EXPECT_EQ(4, books.Call(kCount).ToLong());
    // A workbook made from a template has no file yet, so its full name is only its name. The one
    // opened editable is the file itself and gives its path.
    EXPECT_EQ("Invoice1", cases[0].book.CallNamed(L"FullName").ToString());
    EXPECT_EQ(file.Path(), cases[3].book.CallNamed(L"FullName").ToString());
    // The workbook opened last is the active one.
    EXPECT_EQ("Invoice.fods", Obj(m_app.CallNamed(L"ActiveWorkbook")).CallNamed(L"Name").ToString());
}

TEST_F(ExcelHostApp, FailuresComeBackAsAutomationErrorsWithADescription) {
    const Obj books = m_app.Object(kWorkbooks);
    // Has the right extension but no XML inside, so the failure must come from reading the content
    // and not from the name.
    CTempFile notXml("notes.fods");
    WriteFileText(notXml.Path(), "just some text");
    EXPECT_NE(std::string::npos,
              Describe([&] { books.Call(kAdd, {CVariant(std::string("C:\\no\\such.fods"))}); }).find("could not be found"));
    EXPECT_NE(std::string::npos,
              Describe([&] { books.Call(kOpen, {CVariant(notXml.Path())}); }).find("not in a recognizable format"));
    const Obj sheet = books.Object(kAdd).Object(kActiveSheet);
    // Rows count from 1, so A0 is no valid cell.
    const std::string badRange = Describe([&] { sheet.Call(kRange, {CVariant(std::string("A0"))}); });
    EXPECT_NE(std::string::npos, badRange.find("Range")) << badRange;
    // A new sheet has no text boxes, so even the first index is out of range.
    EXPECT_NE(std::string::npos, Describe([&] { sheet.Call(kTextBoxes, {CVariant(1L)}); }).find("TextBoxes"));
}

TEST_F(ExcelHostApp, TestHooksGiveNoActiveSheetAndAnOpenWithoutWorkbook) {
    const Obj books = m_app.Object(kWorkbooks);
    const Obj book = books.Object(kAdd);
    // Checked before the hook is set, so the change below is known to come from the hook.
    EXPECT_FALSE(m_app.Object(kActiveSheet).IsNothing());
    m_app.Put(m_app.Id(L"TestNoActiveSheet"), CVariant::FromBool(true));
    EXPECT_TRUE(m_app.Object(kActiveSheet).IsNothing());
    // The hook works through the workbook too, not only through the application.
    EXPECT_TRUE(book.Object(kActiveSheet).IsNothing());
    m_app.Put(m_app.Id(L"TestNoActiveSheet"), CVariant::FromBool(false));
    EXPECT_FALSE(m_app.Object(kActiveSheet).IsNothing());

    const std::string startup = m_app.Call(kStartupPath).ToString() + "\\RuDedar.xls";
    m_app.Put(m_app.Id(L"TestOpenGivesNothing"), CVariant::FromBool(true));
    // The startup workbook exists, so an ordinary open would succeed; the empty result comes from
    // the hook and arrives without an error.
    EXPECT_TRUE(books.Object(kOpen, OpenArgs(startup, true)).IsNothing());
    // Only the workbook added at the start is there.
    EXPECT_EQ(1, books.Call(kCount).ToLong());
}

TEST_F(ExcelHostApp, NoWorkbookMeansNoActiveSheet) {
    EXPECT_TRUE(m_app.Object(kActiveSheet).IsNothing());
    EXPECT_TRUE(Obj(m_app.CallNamed(L"ActiveWorkbook")).IsNothing());
    const Obj book = m_app.Object(kWorkbooks).Object(kAdd);
    // The argument declines to save changes, so closing asks no question.
    book.CallNamed(L"Close", {CVariant::FromBool(false)});
    EXPECT_EQ(0, m_app.Object(kWorkbooks).Call(kCount).ToLong());
    EXPECT_TRUE(m_app.Object(kActiveSheet).IsNothing());
    // The client's reference outlives the workbook. Using it must give an automation error and not
    // bring the host down.
    EXPECT_THROW(book.Call(kActiveSheet), COleDispatchException);
}

}  // namespace
}  // namespace excelhost_test
