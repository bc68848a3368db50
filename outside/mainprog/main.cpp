// The main program's part in the system, standing in for the template
// catalogue:
//
//   mainprog [/templates:FOLDER] [/wpid:PROGID]
//       the "Penwell Office" window: pick a template, Fill, save the result
//   mainprog /fill:TEMPLATE /save:OUTPUT [/answers:FILE] [/command:FILE] [/wpid:PROGID]
//       one fill; with an answers file nobody needs to be there
#include <windows.h>
#include <cstdio>
#include <string>
#include "framework/Handle.h"
#include "framework/OleInit.h"
#include "outside/mainprog/Answers.h"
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

// The value of "/name:value", or false when the argument is another one.
bool Option(const std::string& arg, const char* name, std::string& value) {
    const std::string prefix = std::string("/") + name + ":";
    if (arg.compare(0, prefix.size(), prefix) != 0) return false;
    value = arg.substr(prefix.size());
    return true;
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
    FillJob job;
    std::string answersFile, templateFolder = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (Option(arg, "fill", value))
            job.templatePath = FullPath(value);
        else if (Option(arg, "save", value))
            job.outputPath = FullPath(value);
        else if (Option(arg, "answers", value))
            answersFile = value;
        else if (Option(arg, "command", value))
            job.commandFile = FullPath(value);
        else if (Option(arg, "wpid", value))
            job.driverProgId = value;
        else if (Option(arg, "templates", value))
            templateFolder = value;
        else
            return Usage();
    }

    const COleInit ole;
    if (FAILED(ole.Result())) {
        std::fprintf(stderr, "mainprog: OLE could not be initialised\n");
        return 1;
    }
    if (job.templatePath.empty()) {
        if (!job.outputPath.empty() || !answersFile.empty()) return Usage();
        return RunOfficeWindow(GetModuleHandleA(nullptr), FullPath(templateFolder), job.driverProgId);
    }
    if (job.outputPath.empty()) return Usage();

    Answers answers;
    if (!answersFile.empty()) {
        std::string error;
        if (!ReadAnswers(answersFile, answers, error)) {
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
