// What a hostile repeat count costs the spreadsheet host: an ordinary sheet
// of 200 x 100 text cells opened and closed, against the same file with
// one row or one column repeated two billion times, which the host refuses.
// Side by side in one run: the time to the refusal over the time of the
// ordinary open, and the host's peak working set after the refusals over
// the peak after the ordinary opens.
#include <windows.h>
#include <psapi.h>
#include <cstdio>
#include <string>
#include <vector>
#include "bench/BenchSupport.h"
#include "framework/OleDispatchDriver.h"
#include "framework/OleException.h"
#include "framework/OleInit.h"
#include "tests/support/Process.h"

namespace {

constexpr DISPID kWorkbooks = 0x23C, kOpen = 0x2AA;
constexpr int kRows = 200;
constexpr int kColumns = 100;
constexpr int kRuns = 3;

std::string Sheet(const std::string& rowStart, const std::string& columns) {
    std::string content = columns + "\n";
    for (int row = 1; row <= kRows; ++row) {
        content += row == kRows ? rowStart : "<table:table-row>";
        for (int column = 1; column <= kColumns; ++column)
            content += "<table:table-cell office:value-type=\"string\"><text:p>text " + std::to_string(row * column) +
                       "</text:p></table:table-cell>";
        content += "</table:table-row>\n";
    }
    return SpreadsheetDocument(content);
}

DISPID IdOf(IDispatch* object, const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return id;
}

// Seconds for one Open (and Close, when it opened); refused tells which.
double OpenOnce(COleDispatchDriver& workbooks, const std::string& path, bool& refused) {
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    refused = false;
    try {
        COleDispatchDriver book;
        book.AttachDispatchOf(workbooks.InvokeHelper(kOpen, DISPATCH_METHOD, {CVariant(path)}));
        book.InvokeHelper(IdOf(book.GetDispatch(), L"Close"), DISPATCH_METHOD, {CVariant::FromBool(false)});
    } catch (const COleDispatchException&) {
        refused = true;
    }
    QueryPerformanceCounter(&t1);
    return Seconds(t0, t1);
}

SIZE_T PeakWorkingSet(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.PeakWorkingSetSize : 0;
}

}  // namespace

int main() {
    const COleInit ole;
    const std::string bin = BinFolder();
    if (RunProgram(bin + "excelhost.exe", "/RegServer") != 0) {
        std::fprintf(stderr, "could not register excelhost.exe from %s\n", bin.c_str());
        return 1;
    }
    const std::string ordinary = TempPath("hostbench.fods");
    const std::string rows = TempPath("hostbench-rows.fods");
    const std::string columns = TempPath("hostbench-columns.fods");
    WriteWholeFile(ordinary, Sheet("<table:table-row>", ""));
    WriteWholeFile(rows, Sheet("<table:table-row table:number-rows-repeated=\"2000000000\">", ""));
    WriteWholeFile(columns, Sheet("<table:table-row>", "<table:table-column table:number-columns-repeated=\"2000000000\"/>"));
    int code = 0;
    try {
        COleDispatchDriver host;
        host.CreateDispatch("Excel.Application");
        const std::vector<DWORD> hosts = ProcessIdsOfProgram("excelhost.exe");
        if (hosts.size() != 1) throw COleException(E_UNEXPECTED);
        const CKernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, hosts[0]));
        COleDispatchDriver workbooks;
        workbooks.AttachDispatchOf(host.GetProperty(kWorkbooks));

        bool refused = false;
        double ordinarySeconds = 0;
        OpenOnce(workbooks, ordinary, refused);  // the first open's start-up stays out
        for (int run = 0; run < kRuns; ++run) ordinarySeconds += OpenOnce(workbooks, ordinary, refused) / kRuns;
        const SIZE_T ordinaryPeak = PeakWorkingSet(process.Get());

        std::printf("%-28s %10s %12s %10s\n", "file", "refused", "seconds", "ratio");
        std::printf("%-28s %10s %12.4f %10.3f\n", "ordinary 200 x 100", "no", ordinarySeconds, 1.0);
        for (const auto& [name, path] : {std::pair<const char*, std::string>{"a row repeated 2e9 times", rows},
                                         {"a column repeated 2e9 times", columns}}) {
            double seconds = 0;
            bool allRefused = true;
            for (int run = 0; run < kRuns; ++run) {
                seconds += OpenOnce(workbooks, path, refused) / kRuns;
                allRefused = allRefused && refused;
            }
            std::printf("%-28s %10s %12.4f %10.3f\n", name, allRefused ? "yes" : "NO", seconds, seconds / ordinarySeconds);
            if (!allRefused) code = 1;
        }
        const SIZE_T hostilePeak = PeakWorkingSet(process.Get());
        std::printf("host peak working set: %.1f MB after the ordinary opens, %.1f MB after the refusals, ratio %.3f\n",
                    ordinaryPeak / 1048576.0, hostilePeak / 1048576.0,
                    ordinaryPeak ? static_cast<double>(hostilePeak) / ordinaryPeak : 0.0);
        host.InvokeHelper(IdOf(host.GetDispatch(), L"Quit"), DISPATCH_METHOD);
    } catch (const CException& error) {
        std::fprintf(stderr, "failed: %s\n", error.GetErrorMessage().c_str());
        code = 1;
    }
    Sleep(2000);
    RunProgram(bin + "excelhost.exe", "/Unregister");
    for (const std::string* path : {&ordinary, &rows, &columns}) DeleteFileA(path->c_str());
    return code;
}
