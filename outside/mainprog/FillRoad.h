#pragma once

#include <windows.h>
#include <string>
#include "outside/mainprog/Answers.h"

// One fill of one template, the way the main program runs it: command file,
// the driver's GetTags, the wizard, the driver's FillTemplate, then the
// document GetTags made saved from the host under the name given. An .rtf
// template goes to the word-processor driver, any other to driverProgId.
struct FillJob {
    std::string templatePath;
    std::string driverProgId = "TmDriver.Excel";  // the spreadsheet templates' driver
    std::string commandFile;
    std::string outputPath;
    const Answers* answers = nullptr;  // null: a person answers the wizard
    HWND owner = nullptr;
};

// True for a template the word-processor driver fills (".rtf", any case).
bool IsWordTemplate(const std::string& templatePath);

enum class FillOutcome { Filled, Cancelled, Failed };

// What happened, with a sentence for the user in report.
FillOutcome RunFill(const FillJob& job, std::string& report);
