// What sheetlink costs over the host calls it cannot avoid. A sheet of
// 200 x 100 text cells, 500 of them tags, and 10 column lists of 200 values
// beside them (half with the insert option): the driver's GetTags and
// FillTemplate through COM, against the same scan and fill made by this
// process itself on the same host, in the same run.
#include <windows.h>
#include <cstdio>
#include <string>
#include "bench/BenchSupport.h"
#include "drivers/excel/ExcelApplication.h"
#include "drivers/excel/ExcelTemplate.h"
#include "drivers/excel/FillAnswers.h"
#include "framework/OleDispatchDriver.h"
#include "framework/OleException.h"
#include "framework/OleInit.h"
#include "tests/support/Process.h"

namespace {

constexpr int kRows = 200;
constexpr int kColumns = 100;
// 20000 cells / 500 tags = every 40th cell.
constexpr int kTagEvery = kRows * kColumns / 500;
constexpr int kLists = 10;
constexpr int kListValues = 200;

// The text goes into the XML unescaped, so it must not contain characters such as & or <.
std::string Cell(const std::string& text) {
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text + "</text:p></table:table-cell>";
}

void WriteTemplate(const std::string& path) {
    std::string rows;
    int cell = 0;
    for (int row = 1; row <= kRows; ++row) {
        rows += "<table:table-row>";
        for (int column = 1; column <= kColumns; ++column, ++cell) {
            // The last cell of each group of 40 is a tag: cell 39 becomes Field0, cell 79 Field1
            // and cell 19999 Field499. WriteCommandFile must produce the same names.
            rows += cell % kTagEvery == kTagEvery - 1 ? Cell("[[Field" + std::to_string(cell / kTagEvery) + "]]")
                                                      : Cell("text " + std::to_string(cell));
        }
        // Only the first row gets list tags, in columns 101 to 110, to the right of the text
        // cells. Even-numbered lists carry the option i, odd-numbered ones x.
        for (int list = 0; row == 1 && list < kLists; ++list)
            rows += Cell("[[Col:List" + std::to_string(list) + (list % 2 ? ",x" : ",i") + "]]");
        rows += "</table:table-row>\n";
    }
    WriteWholeFile(path, SpreadsheetDocument(rows));
}

void WriteCommandFile(const std::string& path, const std::string& templatePath) {
    // The profile calls change single keys in an existing file, so an old one is removed to keep
    // its entries from mixing in.
    DeleteFileA(path.c_str());
    WritePrivateProfileStringA("Template", "TemplateFName", templatePath.c_str(), path.c_str());
    for (int i = 0; i < kRows * kColumns / kTagEvery; ++i)
        WritePrivateProfileStringA("Fill", ("Field" + std::to_string(i)).c_str(), ("answer " + std::to_string(i)).c_str(),
                                   path.c_str());
    for (int list = 0; list < kLists; ++list) {
        // The section has the name used in the list's tag, List0 for "[[Col:List0,i]]"; its values
        // are numbered from 1 up to Num.
        const std::string section = "List" + std::to_string(list);
        WritePrivateProfileStringA(section.c_str(), "Num", std::to_string(kListValues).c_str(), path.c_str());
        for (int i = 1; i <= kListValues; ++i)
            WritePrivateProfileStringA(section.c_str(), std::to_string(i).c_str(), ("value " + std::to_string(i)).c_str(),
                                       path.c_str());
    }
}

// Ids 5 and 3 are GetTags and FillTemplate by their place in the dispatch map. The order matters:
// GetTags makes the workbook object that FillTemplate then fills. GetTags also writes the tag list
// into the command file, work that DirectRun does not do.
double DriverRun(COleDispatchDriver& driver, const std::string& commandFile) {
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    driver.InvokeHelper(5, DISPATCH_METHOD, {CVariant(commandFile)});
    driver.InvokeHelper(3, DISPATCH_METHOD, {CVariant(commandFile)});
    QueryPerformanceCounter(&t1);
    return Seconds(t0, t1);
}

// Makes the same two scans as the driver, first without answers to collect the tags, then with
// them to fill. The engine and the answers are destroyed only after the clock is read, so their
// clean-up is not in the result.
double DirectRun(const std::string& commandFile, const std::string& templatePath) {
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    CExcelTemplate engine;
    engine.Scan(templatePath, nullptr);
    CFillAnswers answers(commandFile);
    engine.Scan(templatePath, &answers);
    QueryPerformanceCounter(&t1);
    return Seconds(t0, t1);
}

}  // namespace

int main() {
    // Declared first so that OLE outlives every object of this function that uses it.
    const COleInit ole;
    const std::string bin = BinFolder();
    if (RunProgram(bin + "excelhost.exe", "/RegServer") != 0 || RunProgram(bin + "sheetlink.exe", "/RegServer") != 0) {
        std::fprintf(stderr, "could not register excelhost.exe and sheetlink.exe from %s\n", bin.c_str());
        return 1;
    }
    const std::string templatePath = TempPath("slbench.fods");
    const std::string commandFile = TempPath("slbench.ini");
    WriteTemplate(templatePath);
    WriteCommandFile(commandFile, templatePath);
    int code = 0;
    try {
        // Both sides reach the host through the process-wide connection, made
        // (with its start-up workbook) before the clock starts.
        ExcelApplication();
        // The driver's start and its first connection stay out as well.
        COleDispatchDriver driver;
        driver.CreateDispatch("TmDriver.Excel");
        // Besides starting things up, this leaves a scanned workbook in the driver, which the
        // GetTags of the first timed run replaces.
        driver.InvokeHelper(5, DISPATCH_METHOD, {CVariant(commandFile)});
        std::printf("%10s %12s %12s %8s\n", "run", "driver s", "direct s", "ratio");
        for (int run = 1; run <= 3; ++run) {
            const double direct = DirectRun(commandFile, templatePath);
            const double driverTime = DriverRun(driver, commandFile);
            std::printf("%10d %12.3f %12.3f %8.3f\n", run, driverTime, direct, driverTime / direct);
        }
        if (COleDispatchDriver* host = ExcelApplication()) {
            // The id is looked up by name because the xl table has none for Quit; if the host does
            // not know the name, the call is skipped.
            DISPID quit = 0;
            LPOLESTR name = const_cast<LPOLESTR>(L"Quit");
            if (SUCCEEDED(host->GetDispatch()->GetIDsOfNames(IID_NULL, &name, 1, 0, &quit)))
                host->InvokeHelper(quit, DISPATCH_METHOD);
        }
    } catch (const CException& error) {
        std::fprintf(stderr, "failed: %s\n", error.GetErrorMessage().c_str());
        code = 1;
    }
    // Reached after a caught failure too. The driver object is gone by now, as it lived inside the
    // try block, and OLE is still initialised.
    ReleaseExcelApplication();
    Sleep(2000);
    RunProgram(bin + "sheetlink.exe", "/Unregister");
    RunProgram(bin + "excelhost.exe", "/Unregister");
    DeleteFileA(templatePath.c_str());
    DeleteFileA(commandFile.c_str());
    return code;
}
