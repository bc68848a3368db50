#include "outside/mainprog/FillRoad.h"

#include <algorithm>
#include <memory>
#include "framework/Handle.h"
#include "outside/mainprog/Automation.h"
#include "outside/mainprog/CommandFile.h"
#include "outside/mainprog/WizardAnswerer.h"

namespace {

using DynaFormFn = int(__cdecl*)(HWND, const char*, const char*);

// CTmAppDriver's dispatch ids.
constexpr DISPID kFillTemplate = 3;
constexpr DISPID kGetTags = 5;

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path);
    return program.substr(0, program.find_last_of('\\') + 1);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The host whose workbook the driver fills: by the host's own ProgID.
const char kHostProgId[] = "Excel.Application";
// The programs behind the driver and the host, whose message boxes an
// unattended run answers.
const char kDriverProgram[] = "sheetlink.exe";
const char kHostProgram[] = "excelhost.exe";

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

// Saves the filled workbook. Unattended, nobody goes on with it: it is
// closed, and a host that the fill started is quit; a host the user had
// open keeps running with everything else in it.
void SaveFilledWorkbook(CAutomationObject& host, const std::string& name, const std::string& outputPath,
                        bool unattended, bool hostStartedByFill) {
    CAutomationObject workbook = host.Object(L"Workbooks").Object(L"Item", {CVariant(name)});
    workbook.Call(L"SaveAs", DISPATCH_METHOD, {CVariant(outputPath)});
    if (!unattended) return;  // a person goes on working in the host
    workbook.Call(L"Close", DISPATCH_METHOD);
    if (hostStartedByFill) host.Call(L"Quit", DISPATCH_METHOD);
}

}  // namespace

FillOutcome RunFill(const FillJob& job, std::string& report) {
    report.clear();
    if (!Exists(job.templatePath)) {
        report = "The template " + job.templatePath + " does not exist.";
        return FillOutcome::Failed;
    }
    const CModule wizard = AfxLoadModule(ProgramFolder() + "fillwizard.dll");
    const auto dynaForm = AfxGetProc<DynaFormFn>(wizard.Get(), "DynaForm");
    if (!dynaForm) {
        report = "fillwizard.dll or its DynaForm export is missing beside the main program.";
        return FillOutcome::Failed;
    }
    if (!WriteCommandFile(job.commandFile, job.templatePath, job.driverProgId)) {
        report = "Cannot write the command file " + job.commandFile + ".";
        return FillOutcome::Failed;
    }
    // Unattended, whatever asks a person is answered: the wizard, and the
    // message boxes of the driver and the host.
    std::unique_ptr<CWizardAnswerer> answerer;
    if (job.answers)
        answerer = std::make_unique<CWizardAnswerer>(*job.answers, std::vector<std::string>{kDriverProgram, kHostProgram});
    const auto finishAnswering = [&] {
        if (!answerer) return;
        for (const auto& problem : answerer->Finish()) report += "Unattended: " + problem + ".\n";
        answerer.reset();
    };
    try {
        // What the host held before the fill tells the fill's workbook from
        // the user's, and a host the user had open from one the fill started.
        CAutomationObject host = CAutomationObject::Running(kHostProgId);
        const bool hostStartedByFill = !host;
        const std::vector<std::string> before = host ? WorkbookNames(host) : std::vector<std::string>();
        CAutomationObject driver = CAutomationObject::Create(job.driverProgId);
        driver.Call(kGetTags, "GetTags", DISPATCH_METHOD, {CVariant(job.commandFile)});
        if (!host) host = CAutomationObject::Running(kHostProgId);
        if (!host) throw CAutomationError{"the driver left no running \"" + std::string(kHostProgId) + "\""};
        const std::string workbook = MadeWorkbook(host, before);

        if (answerer) answerer->SetTags(ReadTagList(job.commandFile));
        const int result = dynaForm(job.owner, job.commandFile.c_str(), job.templatePath.c_str());
        if (result == 0) {
            finishAnswering();
            report += "The wizard was cancelled: nothing was filled.";
            return FillOutcome::Cancelled;
        }
        if (result != 1) {
            finishAnswering();
            report += "The wizard could not be shown.";
            return FillOutcome::Failed;
        }
        // The driver's result codes tell nothing of failures: its automation
        // errors do.
        driver.Call(kFillTemplate, "FillTemplate", DISPATCH_METHOD, {CVariant(job.commandFile)});
        SaveFilledWorkbook(host, workbook, job.outputPath, job.answers != nullptr, hostStartedByFill);
    } catch (const CAutomationError& error) {
        finishAnswering();
        report += "The fill failed: " + error.message + ".";
        return FillOutcome::Failed;
    }
    finishAnswering();
    report += "The filled workbook is " + job.outputPath + ".";
    return FillOutcome::Filled;
}
