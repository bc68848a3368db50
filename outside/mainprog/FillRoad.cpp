/*
 * Runs one fill from start to end on the calling thread. The template, the wizard's DLL and the
 * command file are dealt with first, so that these failures return before a driver is created.
 * From there a road object chosen by the template's extension does the host's steps, and the
 * wizard runs between its GetTags and FillTemplate on the same command file. Driver and host
 * failures arrive as CAutomationError and become a sentence in the report.
 */
#include "outside/mainprog/FillRoad.h"

#include <memory>
#include "framework/Handle.h"
#include "outside/mainprog/CommandFile.h"
#include "outside/mainprog/ExcelRoad.h"
#include "outside/mainprog/WizardAnswerer.h"
#include "outside/mainprog/WordRoad.h"

namespace {

using DynaFormFn = int(__cdecl*)(HWND, const char*, const char*);

const char kWordDriver[] = "TMDRIVER.WORD6";

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    // The cut keeps the trailing backslash, so a file name can be appended directly:
    // "C:\app\mainprog.exe" gives "C:\app\".
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path);
    return program.substr(0, program.find_last_of('\\') + 1);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

bool IsWordTemplate(const std::string& templatePath) {
    // Separators are searched along with the dot, so a dot in a folder's name is not taken for an
    // extension: "C:\my.rtf\plan" stops at the last backslash and is no Word template.
    const size_t dot = templatePath.find_last_of(".\\/");
    return dot != std::string::npos && templatePath[dot] == '.' && lstrcmpiA(templatePath.c_str() + dot, ".rtf") == 0;
}

FillOutcome RunFill(const FillJob& job, std::string& report) {
    report.clear();
    if (!Exists(job.templatePath)) {
        report = "The template " + job.templatePath + " does not exist.";
        return FillOutcome::Failed;
    }
    // The module has to stay loaded for as long as dynaForm may be called, so it is held in a
    // local of the whole function.
    const CModule wizard = AfxLoadModule(ProgramFolder() + "fillwizard.dll");
    const auto dynaForm = AfxGetProc<DynaFormFn>(wizard.Get(), "DynaForm");
    if (!dynaForm) {
        report = "fillwizard.dll or its DynaForm export is missing beside the main program.";
        return FillOutcome::Failed;
    }
    const bool word = IsWordTemplate(job.templatePath);
    const std::string driverProgId = word ? kWordDriver : job.driverProgId;
    if (!WriteCommandFile(job.commandFile, job.templatePath, driverProgId)) {
        report = "Cannot write the command file " + job.commandFile + ".";
        return FillOutcome::Failed;
    }
    const bool unattended = job.answers != nullptr;
    std::unique_ptr<CHostRoad> road;
    if (word)
        road = std::make_unique<CWordRoad>(unattended);
    else
        road = std::make_unique<CExcelRoad>();
    // Unattended, whatever asks a person is answered: the wizard, and the
    // message boxes of the driver and the host.
    std::unique_ptr<CWizardAnswerer> answerer;
    // Made before GetTags, because the driver and host can show message boxes from that call on.
    // The tags are not known yet and follow through SetTags. The answerer keeps a reference to
    // *job.answers, which must outlive it.
    if (unattended) answerer = std::make_unique<CWizardAnswerer>(*job.answers, road->AnsweredPrograms());
    // Appends the answerer's problems and then the road's notes to the report. Each path below
    // calls it once, before adding its own closing sentence, so that the outcome is the report's
    // last line.
    const auto finish = [&] {
        if (answerer) {
            for (const auto& problem : answerer->Finish()) report += "Unattended: " + problem + ".\n";
            answerer.reset();
        }
        for (const auto& note : road->Notes()) report += note + ".\n";
    };
    try {
        CAutomationObject driver = CAutomationObject::Create(driverProgId);
        road->GetTags(driver, job.commandFile);

        // The tag texts can be read only once GetTags has run, and the answerer needs them before
        // the wizard shows.
        if (answerer) answerer->SetTags(road->TagTexts(job.commandFile));
        const int result = dynaForm(job.owner, job.commandFile.c_str(), job.templatePath.c_str());
        // The wizard's result is 0 for cancelled and 1 for go on; other values count as a failure
        // to show it.
        if (result == 0) {
            finish();
            report += "The wizard was cancelled: nothing was filled.";
            return FillOutcome::Cancelled;
        }
        if (result != 1) {
            finish();
            report += "The wizard could not be shown.";
            return FillOutcome::Failed;
        }
        road->FillTemplate(driver, job.commandFile);
        road->Save(job.outputPath, unattended);
    } catch (const CAutomationError& error) {
        finish();
        report += "The fill failed: " + error.message + ".";
        return FillOutcome::Failed;
    }
    finish();
    report += "The filled " + std::string(road->ResultName()) + " is " + job.outputPath + ".";
    return FillOutcome::Filled;
}
