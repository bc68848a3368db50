#pragma once

#include <windows.h>
#include <string>
#include "outside/mainprog/Answers.h"

// One fill of one template, the way the main program runs it: command file,
// the driver's GetTags, the wizard, the driver's FillTemplate, then the
// workbook GetTags made saved from the host under the name given.
struct FillJob {
    std::string templatePath;
    std::string driverProgId = "TmDriver.Excel";
    std::string commandFile;
    std::string outputPath;
    const Answers* answers = nullptr;  // null: a person answers the wizard
    HWND owner = nullptr;
};

enum class FillOutcome { Filled, Cancelled, Failed };

// What happened, with a sentence for the user in report.
FillOutcome RunFill(const FillJob& job, std::string& report);
