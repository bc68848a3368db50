// The main program's part in the system, standing in for the template
// catalogue:
//
//   mainprog [/templates:FOLDER] [/wpid:PROGID]
//       the "Penwell Office" window: pick a template, Fill, save the result
//   mainprog /fill:TEMPLATE /save:OUTPUT [/answers:FILE] [/command:FILE] [/wpid:PROGID]
//       one fill; with an answers file nobody needs to be there
// An .rtf template is filled in Word by "TMDRIVER.WORD6"; /wpid names the
// driver of the others (spreadsheets: "TmDriver.Excel").
#include <windows.h>
#include <cstdio>
#include <string>
#include <vector>
#include "framework/Handle.h"
#include "framework/OleInit.h"
#include "outside/mainprog/Answers.h"
#include "outside/mainprog/CommandLine.h"
#include "outside/mainprog/FillRoad.h"
#include "outside/mainprog/OfficeWindow.h"

namespace {

std::string FullPath(const std::string& path) {
    char full[MAX_PATH] = {};
    const DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(full, n) : path;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: mainprog [/templates:FOLDER] [/wpid:PROGID]\n"
                 "       mainprog /fill:TEMPLATE /save:OUTPUT [/answers:FILE] [/command:FILE] [/wpid:PROGID]\n");
    return 2;
}

// The main program's own window on the command-line road, as its "Penwell
// Office" window is on the other: the wizard's owner. Hidden, and over the
// work area, so that the wizard centred over it is centred on the screen.
CWindowHandle CreateOwnerWindow() {
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return CWindowHandle(CreateWindowExA(0, "STATIC", "Penwell main program", WS_POPUP, area.left, area.top,
                                        area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                                        GetModuleHandleA(nullptr), nullptr));
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.run == CommandLine::Run::Usage) return Usage();
    FillJob job = line.job;
    for (std::string* path : {&job.templatePath, &job.outputPath, &job.commandFile})
        if (!path->empty()) *path = FullPath(*path);

    const COleInit ole;
    if (FAILED(ole.Result())) {
        std::fprintf(stderr, "mainprog: OLE could not be initialised\n");
        return 1;
    }
    if (line.run == CommandLine::Run::Window)
        return RunOfficeWindow(GetModuleHandleA(nullptr), FullPath(line.templateFolder), job.driverProgId);

    Answers answers;
    if (!line.answersFile.empty()) {
        std::string error;
        if (!ReadAnswers(line.answersFile, answers, error)) {
            std::fprintf(stderr, "mainprog: %s\n", error.c_str());
            return 1;
        }
        job.answers = &answers;
    }
    if (job.commandFile.empty()) {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        job.commandFile = std::string(temp) + "pwcommand.ini";
    }
    const CWindowHandle owner = CreateOwnerWindow();
    job.owner = owner.Get();
    std::string report;
    const FillOutcome outcome = RunFill(job, report);
    std::printf("%s\n", report.c_str());
    return outcome == FillOutcome::Failed ? 1 : 0;
}
