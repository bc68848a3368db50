#include "outside/mainprog/FillRoad.h"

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

// The host whose workbook the driver filled: by the host's own ProgID.
const char kHostProgId[] = "Excel.Application";
// The programs behind the driver and the host, whose message boxes an
// unattended run answers.
const char kDriverProgram[] = "sheetlink.exe";
const char kHostProgram[] = "excelhost.exe";

void SaveFilledWorkbook(const std::string& outputPath, bool unattended) {
    CAutomationObject host = CAutomationObject::Running(kHostProgId);
    CAutomationObject workbook = host.Object(L"ActiveWorkbook");
    workbook.Call(L"SaveAs", DISPATCH_METHOD, {CVariant(outputPath)});
    if (!unattended) return;  // a person goes on working in the host
    workbook.Call(L"Close", DISPATCH_METHOD);
    host.Call(L"Quit", DISPATCH_METHOD);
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
        CAutomationObject driver = CAutomationObject::Create(job.driverProgId);
        driver.Call(kGetTags, "GetTags", DISPATCH_METHOD, {CVariant(job.commandFile)});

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
        SaveFilledWorkbook(job.outputPath, job.answers != nullptr);
    } catch (const CAutomationError& error) {
        finishAnswering();
        report += "The fill failed: " + error.message + ".";
        return FillOutcome::Failed;
    }
    finishAnswering();
    report += "The filled workbook is " + job.outputPath + ".";
    return FillOutcome::Filled;
}
